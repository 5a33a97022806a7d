#pragma once
// A collider's shape as plain data, in the collider's own space before scale: what the physics
// world turns into a Bullet shape and the navigation builder into triangles.
#include <glm/glm.hpp>

#include <vector>

namespace sc {

struct ColliderShape {
  enum class Kind { None, Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::None;
  glm::vec3 size{1.0f};  // box: full extents
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: from tip to tip
  int axis = 1;          // capsule: 0 = X, 1 = Y, 2 = Z
  // Mesh: local vertices and triangle corner indices, owned by the collider.
  const std::vector<glm::vec3>* vertices = nullptr;
  const std::vector<int>* indices = nullptr;
  bool convex = false;

  // Same shape as other (for meshes: same arrays of the same lengths).
  bool sameAs(const ColliderShape& o) const {
    return kind == o.kind && size == o.size && radius == o.radius && height == o.height &&
           axis == o.axis && vertices == o.vertices && indices == o.indices && convex == o.convex &&
           vertexCount == o.vertexCount && indexCount == o.indexCount && revision == o.revision;
  }
  std::size_t vertexCount = 0;
  std::size_t indexCount = 0;
  unsigned revision = 0;  // bumped by the owner when the mesh contents change
};

}  // namespace sc
