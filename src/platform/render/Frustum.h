#pragma once
// What a camera can see, for skipping meshes before they reach GL: the six planes of a
// view-projection matrix (perspective or orthographic, depth -1..1) and world-space boxes.
#include <glm/glm.hpp>

namespace sc {

// An axis-aligned box in world space: centre and half size on each axis.
struct Aabb {
  glm::vec3 center{0.0f};
  glm::vec3 extent{0.0f};
};

// The world box around a primitive drawn with this model matrix. Every primitive fits the unit
// cube centred on its origin (MeshBuilder), so the box of that cube bounds it.
Aabb unitCubeBounds(const glm::mat4& model);

class Frustum {
public:
  explicit Frustum(const glm::mat4& viewProj);
  // False only when the box lies wholly outside one of the planes. Boxes near a corner may be
  // kept though unseen; none that can be seen is dropped.
  bool intersects(const Aabb& box) const;
  // True when the whole box lies beyond the near plane, so no part of it is cut away there.
  bool beyondNear(const Aabb& box) const;
  // False for an orthographic view, which has no eye point.
  bool perspective() const { return perspective_; }

private:
  glm::vec4 planes_[6];  // xyz inward normal, w offset: inside where dot(n, p) + w >= 0
  bool perspective_ = true;
};

}  // namespace sc
