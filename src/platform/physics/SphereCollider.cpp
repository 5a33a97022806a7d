/*
 * Describes a sphere by its unscaled radius and leaves scaling and limits to whoever builds the
 * shape from it.
 */
#include "platform/physics/SphereCollider.h"

namespace sc {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
  t.base<Collider>();
  t.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.radius = radius;
  return s;
}

SC_REGISTER_COMPONENT(SphereCollider)

}  // namespace sc
