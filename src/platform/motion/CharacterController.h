#pragma once
// Walks its object (the robot) under a joystick: the stick sets direction and speed, turned by
// the camera's heading when one is set, and the object turns to face where it walks. It slides
// along walls, steps up kerbs, follows the ground down and falls where there is none, using an
// upright capsule with its feet at the object's origin. It moves in fixed steps of scaled time.
//
// The object gets a kinematic Rigidbody if it has none, so that its colliders enter triggers
// and push what they walk into.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sc {

class Joystick;
class PhysicsWorld;
struct QueryOptions;
struct RaycastHit;

class CharacterController : public Component {
public:
  Ref<Joystick> joystick;    // empty: the first shown joystick in the world
  Ref<GameObject> camera;    // stick up walks where this looks; empty: stick up is world +Z
  float speed = 3.0f;        // units per second at full stick
  float turnSpeed = 540.0f;  // degrees per second
  float gravity = 9.81f;
  float radius = 0.35f;
  float height = 1.8f;
  float stepOffset = 0.3f;  // kerbs up to this high are stepped onto
  float maxSlope = 45.0f;   // degrees; steeper ground is a wall
  bool grounded = false;
  glm::vec3 velocity{0.0f};  // as the last step moved it

  static void describe(TypeBuilder<CharacterController>& t);

  // Moves by delta (world units), sliding along what is in the way; returns the distance moved.
  float move(glm::vec3 delta);
  void Reset();

  void onLoad() override;
  void onFixedUpdate() override;

private:
  glm::vec3 slide(glm::vec3 from, glm::vec3 delta, bool flat);
  bool walkable(PhysicsWorld& physics, const RaycastHit& hit, const QueryOptions& q) const;
  float fallSpeed_ = 0.0f;
};

}  // namespace sc
