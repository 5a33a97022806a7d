#pragma once
// Turns a collider's shape description, at the object's scale, into a Bullet shape. For the
// physics folder's .cpp files only.
#include "platform/physics/ColliderShape.h"

#include <memory>
#include <string>
#include <vector>

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace sc {

// A built shape and the arrays it reads from, which must live as long as it does.
struct ShapeData {
  ShapeData();
  ~ShapeData();
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<float> vertices;
  std::vector<int> indices;
};

// movable: the shape is part of a Rigidbody, so a mesh becomes its convex hull.
// On bad data returns null and says why in problem.
std::unique_ptr<ShapeData> buildShape(const ColliderShape& s, glm::vec3 scale, bool movable,
                                      std::string& problem);

}  // namespace sc
