#pragma once
// Drives one of the player's vehicles on Bullet's raycast vehicle: four (or more) wheels on
// springs under the object's Rigidbody and box collider. While enabled it reads DriveInput each
// fixed step; disabled, it lets go of the throttle and holds the brakes, so the car rolls to a
// stop and stays put. Its chase camera (a ChaseCamera, kept clear of walls) follows behind it,
// its canvas shows the on-screen controls of the current steering mode, and its sound container
// ("All Audio Sources": the child of that name, made when the scene has none) holds the engine
// and effect sounds. The wheels go on at its first fixed step while enabled.
//
// Speeds at this interface are in km/h, accelerations in m/s^2, angles in degrees.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>
#include <vector>

namespace sc {

class AudioSource;
class ChaseCamera;
class RaycastVehicle;
class Rigidbody;

class VehicleController : public Component {
public:
  VehicleController();
  ~VehicleController() override;

  float topSpeed = 90.0f;
  float reverseSpeed = 25.0f;
  float acceleration = 6.0f;         // at full throttle
  float brakeDeceleration = 11.0f;   // at full brake
  float coastDeceleration = 2.0f;    // rolling and engine drag with no throttle
  float maxSteerAngle = 35.0f;       // at a standstill
  float highSpeedSteerAngle = 6.0f;  // at top speed, so fast turns stay stable
  float maxCornering = 8.0f;         // sideways acceleration the steering allows at speed
  float steerSpeed = 1.8f;           // full lock per second with keys or buttons, at rest
  float steerReturn = 5.0f;          // back to the centre per second when they are let go
  float yawDamping = 6.0f;  // per second: how fast a spin other than the wheels' own dies out
  float downforce = 0.3f;   // extra grip at top speed, as a share of the weight
  float wheelRadius = 0.38f;
  float suspensionRest = 0.3f;
  float suspensionStiffness = 28.0f;
  float grip = 1.4f;
  std::vector<glm::vec3> wheelPositions;      // local; front pair first; empty: from the box
  std::vector<Ref<GameObject>> wheelObjects;  // visible wheels, in the same order
  Ref<GameObject> camera;                     // the chase camera
  glm::vec3 cameraOffset{0.0f, 3.2f, -7.5f};  // behind and above, in the car's heading
  float cameraLag = 4.0f;                     // how fast the camera catches up, per second
  Ref<GameObject> canvas;                     // the on-screen driving controls
  Ref<GameObject> buttonControls;             // left and right buttons, shown in button steering
  Ref<GameObject> wheelControls;              // the on-screen wheel, shown in wheel steering
  Ref<GameObject> soundContainer;             // "All Audio Sources"
  Ref<AudioSource> engineSound;  // pitched by speed; empty: the container's "engine" clip
  float speed = 0.0f;            // km/h along the car, negative in reverse
  float steering = 0.0f;         // -1..1 as applied to the front wheels
  float enginePitch = 1.0f;      // 0.8 at rest to 2 at top speed, for the engine sound

  static void describe(TypeBuilder<VehicleController>& t);

  // Puts the car back on its wheels, a little above where it is, at rest.
  void Recover();
  // Puts the car at rest on the nearest point of the navigation mesh (the road), facing along
  // the surface it lands on, the way nearest its heading; with no mesh, as Recover. R, the
  // gamepad's Y and the on-screen reset pad (DriveInput::requestReset) do this while enabled.
  void ResetToRoad();
  bool wheelsOnGround() const;

  void onLoad() override;
  void onFixedUpdate() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onDisable() override;

private:
  bool ready();
  void holdStill();
  AudioSource* engine();
  std::unique_ptr<RaycastVehicle> vehicle_;
  float steerLimit(float forwardSpeed, float share) const;
  std::unique_ptr<ChaseCamera> chase_;
  float wheelbase_ = 1.0f;  // front axle to rear, m, from the wheels
  float steerState_ = 0.0f;
  bool warned_ = false;
};

}  // namespace sc
