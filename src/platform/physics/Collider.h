#pragma once
// Base of every collider component: a shape in the physics world, solid or a trigger volume.
//
// A collider on an object (or below an object) with a Rigidbody moves with that body; one
// without is static and follows its transform when the game moves it. A trigger reports enter,
// stay (every fixed step after the first while still overlapping) and exit to the components of
// both objects, with the other collider. A pair of two colliders without any Rigidbody never
// reports, so a zone resting on the static road stays quiet.
//
// Disabling, deactivating or destroying a collider ends its overlaps at once: the exit hook runs
// then, for every side that has had its enter, on the components that are still active.
//
// A raycast-only collider is seen by game rays and nothing else: it takes part in no collision,
// no trigger overlap, sweep, overlap test or wheel ray, and adds nothing to its body's shape. It
// lets an object answer to what others look for (a tag on a vehicle's shell) without setting
// off zones that test its tag.
//
// A thin collider marks a slender prop (a lamp post, a sign, a tree trunk): it collides as any
// other, but a query may look past it (QueryOptions::hitThin), as a chase camera does.
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace sc {

class PhysicsWorld;
class Rigidbody;
struct ColliderRec;

class Collider : public Component {
public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  bool raycastOnly = false;  // seen by rays only; wins over isTrigger
  bool thin = false;         // a slender prop that queries may look past
  glm::vec3 center{0.0f};    // offset of the shape in the object's local space
  float friction = 0.6f;     // Coulomb coefficient against other surfaces
  float bounciness = 0.0f;   // 0 = no bounce, 1 = perfectly elastic

  static void describe(TypeBuilder<Collider>& t);

  // The scene object's tag, which is what trigger hooks and ray hits test.
  const std::string& tag() const;
  bool compareTag(std::string_view t) const;
  // The body this collider moves with (on its object or the nearest ancestor), if any.
  Rigidbody* attachedRigidbody() const;

  // The shape in local space; subclasses fill it.
  virtual ColliderShape shape() const { return {}; }

  // Order of creation; used to keep every walk over colliders deterministic.
  std::uint64_t serial() const { return serial_; }

  void onEnable() override;
  void onDisable() override;

private:
  friend class BulletScene;
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // set while the collider is in a physics world
  ColliderRec* rec_ = nullptr;
  std::uint64_t serial_;
};

}  // namespace sc
