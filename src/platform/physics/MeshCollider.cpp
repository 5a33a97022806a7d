/*
 * Hands the triangle mesh to the physics side without copying it: the shape points at this
 * component's own vectors, so it must not outlive the component.
 */
#include "platform/physics/MeshCollider.h"

namespace sc {

void MeshCollider::describe(TypeBuilder<MeshCollider>& t) {
  t.base<Collider>();
  t.field("vertices", &MeshCollider::vertices);
  t.field("indices", &MeshCollider::indices);
  t.field("convex", &MeshCollider::convex);
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.vertices = &vertices;
  s.indices = &indices;
  s.vertexCount = vertices.size();
  s.indexCount = indices.size();
  s.revision = revision_;
  s.convex = convex;
  return s;
}

void MeshCollider::setMesh(std::vector<glm::vec3> v, std::vector<int> i) {
  vertices = std::move(v);
  indices = std::move(i);
  // The vectors keep their addresses, so without this a new mesh with the same counts would pass
  // ColliderShape::sameAs as unchanged.
  ++revision_;
}

SC_REGISTER_COMPONENT(MeshCollider)

}  // namespace sc
