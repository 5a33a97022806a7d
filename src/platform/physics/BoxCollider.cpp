/*
 * Describes a box collider's size to the type system and hands it to physics as a box shape.
 */
#include "platform/physics/BoxCollider.h"

namespace sc {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
  t.base<Collider>();
  t.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.size = size;
  return s;
}

SC_REGISTER_COMPONENT(BoxCollider)

}  // namespace sc
