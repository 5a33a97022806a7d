#pragma once
// Hiding what stands behind the city's buildings. From street level most of the city lies behind
// the walls along the street the camera is on; those meshes would be drawn only to fail the depth
// test. Per view, the opaque boxes that cover most of the picture are chosen as occluders, and a
// world box is hidden when the straight line from the eye to every one of its corners passes
// through one of them: the part of space behind a box, seen from a point, is convex, so the
// whole box is behind it. Conservative: each occluder is shrunk a little before the test (a
// sign flat on a wall, or two faces at nearly one depth, stays drawn), one that the near plane
// could cut is never used, and nothing is hidden by several occluders together.
// Perspective views only: an orthographic view (the top-down map) has no eye point.
#include "platform/render/Frustum.h"

#include <vector>

namespace sc {

class Occluders {
public:
  // The part of space hidden behind one box: inside every plane (xyz inward normal, w offset).
  struct Shadow {
    glm::vec4 planes[9];
    int count = 0;
  };
  // Occluders chosen per view: the largest in the picture first.
  static constexpr int kPerView = 16;
  // Boxes smaller than this across their largest face (square metres) are not worth testing.
  static constexpr float kMinFaceArea = 12.0f;

  // The shadow of the solid box occluder seen from eye; false when the eye is inside it (or so
  // near that it cannot be trusted).
  static bool shadowOf(const Aabb& occluder, glm::vec3 eye, Shadow& out);
  static bool inside(const Shadow& s, const Aabb& box);

  // Picks this view's occluders among candidates (world boxes of opaque boxes drawn in the view)
  // for an eye at eye; those the near plane could cut or outside the frustum are left out.
  void choose(const std::vector<Aabb>& candidates, const Frustum& frustum, glm::vec3 eye);
  void clear() { shadows_.clear(); }
  // True when box lies wholly behind one of the chosen occluders.
  bool hides(const Aabb& box) const;
  int size() const { return int(shadows_.size()); }

private:
  std::vector<Shadow> shadows_;
  std::vector<std::pair<float, int>> ranked_;
};

}  // namespace sc
