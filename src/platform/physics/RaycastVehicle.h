#pragma once
// Bullet's raycast vehicle on a Rigidbody: each wheel is a ray with a spring under the chassis,
// and engine force, brakes and steering act at the wheels' contacts with the ground. The Bullet
// side lives with the body in the physics world and goes when the body leaves it (the object is
// deactivated); bind() puts the wheels back on.
#include "platform/scene/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

class btRaycastVehicle;

namespace sc {

class Rigidbody;

struct WheelSetup {
  glm::vec3 position{0.0f};  // where the suspension is fixed, in the body object's local space
  bool front = false;        // front wheels steer
};

struct VehicleSetup {
  std::vector<WheelSetup> wheels;
  float wheelRadius = 0.38f;
  float suspensionRest = 0.3f;  // spring length at rest
  float maxTravel = 0.25f;      // how far a spring may compress from rest
  float stiffness = 28.0f;      // spring rate per kilogram of the body
  float compression = 3.2f;     // damping while compressing, per kilogram
  float relaxation = 4.5f;      // damping while extending, per kilogram
  float grip = 1.6f;            // tyre friction coefficient
  float rollInfluence = 0.05f;  // 0 = side forces act at the centre of mass (no body roll)
};

class RaycastVehicle {
public:
  explicit RaycastVehicle(VehicleSetup setup);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  // Puts the wheels on this body. False while the body is not in a physics world.
  bool bind(Rigidbody& body);
  void release();
  bool bound() const;

  // Per wheel: engine force in newtons (negative backwards), brake as the largest impulse per
  // step in newton-seconds, steering angle in radians (positive turns right).
  void setEngineForce(int wheel, float newtons);
  void setBrake(int wheel, float impulse);
  void setSteering(int wheel, float radians);

  int wheelCount() const { return static_cast<int>(setup_.wheels.size()); }
  bool wheelOnGround(int wheel) const;
  glm::vec3 wheelPosition(int wheel) const;  // world space, centre of the wheel
  glm::quat wheelRotation(int wheel) const;  // world space, with steering and spin
  // Speed along the chassis' forward axis in units per second (negative when reversing).
  float forwardSpeed() const;
  const VehicleSetup& setup() const { return setup_; }

private:
  btRaycastVehicle* current() const;
  VehicleSetup setup_;
  Ref<Rigidbody> body_;
};

}  // namespace sc
