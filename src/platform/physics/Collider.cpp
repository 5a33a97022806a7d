/*
 * Ties a collider's life to the physics world. Enabling registers it with the PhysicsWorld system,
 * disabling takes it out, and destruction takes it out if it is still registered. PhysicsWorld
 * sets and clears physics_, which is how the code here knows whether there is anything to leave.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace sc {
namespace {
// One counter for the whole process, so serials differ even between colliders of different worlds.
std::uint64_t g_nextSerial = 1;
}

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
  // Only a world being torn down frees an enabled collider without onDisable: no hooks then.
  if (physics_) physics_->forget(*this);
}

void Collider::describe(TypeBuilder<Collider>& t) {
  t.field("isTrigger", &Collider::isTrigger);
  t.field("raycastOnly", &Collider::raycastOnly);
  t.field("thin", &Collider::thin);
  t.field("center", &Collider::center);
  t.field("friction", &Collider::friction);
  t.field("bounciness", &Collider::bounciness);
}

const std::string& Collider::tag() const { return gameObject().tag(); }
bool Collider::compareTag(std::string_view t) const { return gameObject().compareTag(t); }

// A disabled or inactive body is passed over and the climb goes on, so the collider can belong to
// a body further up.
Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (Rigidbody* rb = o->getComponent<Rigidbody>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::onEnable() { world().system<PhysicsWorld>().add(*this); }

void Collider::onDisable() {
  if (physics_) physics_->remove(*this);
}

SC_REGISTER_COMPONENT(Collider)

}  // namespace sc
