#pragma once
// A body that the physics world moves: dynamic (forces, gravity, collisions) or kinematic (it
// follows its transform and pushes dynamic bodies, but nothing pushes it). The colliders on its
// object and on children without a Rigidbody of their own make up its shape.
//
// Units: mass in kg, forces in newtons, velocities in world units per second (angular: radians
// per second), all in world space. Field changes take effect at the next fixed step; moving the
// transform of a dynamic body teleports it and keeps its velocity.
#include "platform/scene/Component.h"

#include <vector>

namespace sc {

class PhysicsWorld;
struct BodyRec;

enum class ForceMode {
  Force,          // newtons, applied over the next fixed step
  Acceleration,   // like Force, but mass is ignored
  Impulse,        // newton-seconds, at once
  VelocityChange  // like Impulse, but mass is ignored
};

class Rigidbody : public Component {
public:
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;          // linear slow-down per second (0 = none)
  float angularDrag = 0.05f;  // the same for spin
  bool useGravity = true;
  bool isKinematic = false;
  glm::vec3 centerOfMass{0.0f};     // in the object's local space
  glm::vec3 velocity{0.0f};         // kept in step with the body after every fixed step
  glm::vec3 angularVelocity{0.0f};  // the same, radians per second

  static void describe(TypeBuilder<Rigidbody>& t);

  void setKinematic(bool on) { isKinematic = on; }
  void setVelocity(glm::vec3 v);
  void setAngularVelocity(glm::vec3 w);
  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

private:
  friend class BulletScene;
  friend class PhysicsWorld;
  friend class RaycastVehicle;

  struct PointForce {
    glm::vec3 force;
    glm::vec3 point;
    bool impulse;
  };
  PhysicsWorld* physics_ = nullptr;
  BodyRec* rec_ = nullptr;
  // Pushes wait here until the next fixed step applies them (in world space).
  glm::vec3 pendingForce_{0.0f};
  glm::vec3 pendingImpulse_{0.0f};
  glm::vec3 pendingTorque_{0.0f};
  glm::vec3 pendingAngularImpulse_{0.0f};
  glm::vec3 pendingAngularAccel_{0.0f};     // scaled by the inertia when applied
  glm::vec3 pendingAngularVelocity_{0.0f};  // the same, as an instant change
  std::vector<PointForce> pendingAtPoint_;
};

}  // namespace sc
