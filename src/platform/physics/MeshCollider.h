#pragma once
// A triangle mesh for roads and ground. Static as it is; on a moving body (or with convex set)
// its vertices' convex hull is used instead, since moving concave meshes do not collide.
#include "platform/physics/Collider.h"

#include <vector>

namespace sc {

class MeshCollider : public Collider {
public:
  std::vector<glm::vec3> vertices;  // local space
  std::vector<int> indices;         // three per triangle, into vertices
  bool convex = false;

  static void describe(TypeBuilder<MeshCollider>& t);
  ColliderShape shape() const override;

  // Replaces the mesh; the physics world picks it up at its next step.
  void setMesh(std::vector<glm::vec3> v, std::vector<int> i);

private:
  unsigned revision_ = 0;
};

}  // namespace sc
