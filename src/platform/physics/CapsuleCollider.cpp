/*
 * Copies radius, height and direction into a plain ColliderShape on every call of shape(), so a
 * changed field shows in the next shape asked for.
 */
#include "platform/physics/CapsuleCollider.h"

namespace sc {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
  t.base<Collider>();
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
  t.field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.axis = direction;
  return s;
}

SC_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace sc
