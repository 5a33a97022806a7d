#include "platform/render/Occluders.h"

#include <algorithm>
#include <cmath>

namespace sc {

bool Occluders::shadowOf(const Aabb& box, glm::vec3 eye, Shadow& out) {
  out.count = 0;
  const glm::vec3 lo = box.center - box.extent, hi = box.center + box.extent;
  int side[3];
  bool outside = false;
  for (int a = 0; a < 3; ++a) {
    side[a] = eye[a] < lo[a] ? -1 : eye[a] > hi[a] ? 1 : 0;
    outside = outside || side[a] != 0;
  }
  if (!outside) return false;
  // Beyond each face that looks at the eye: a point nearer than it is in front of the box.
  for (int a = 0; a < 3; ++a) {
    if (side[a] == 0) continue;
    glm::vec4 p(0.0f);
    p[a] = side[a] < 0 ? 1.0f : -1.0f;
    p.w = side[a] < 0 ? -lo[a] : hi[a];
    out.planes[out.count++] = p;
  }
  // Inside the cone from the eye through the box: bounded by the planes through the eye and each
  // edge between a face the eye sees and one it does not.
  for (int c = 0; c < 3; ++c) {
    const int a = (c + 1) % 3, b = (c + 2) % 3;
    for (int sa : {-1, 1}) {
      for (int sb : {-1, 1}) {
        if ((side[a] == sa) == (side[b] == sb)) continue;
        glm::vec3 p, q;
        p[a] = q[a] = sa < 0 ? lo[a] : hi[a];
        p[b] = q[b] = sb < 0 ? lo[b] : hi[b];
        p[c] = lo[c];
        q[c] = hi[c];
        glm::vec3 n = glm::cross(p - eye, q - eye);
        const float len = glm::length(n);
        if (!(len > 1e-6f)) return false;
        n /= len;
        if (glm::dot(n, box.center - eye) < 0.0f) n = -n;
        out.planes[out.count++] = glm::vec4(n, -glm::dot(n, eye));
      }
    }
  }
  return true;
}

bool Occluders::inside(const Shadow& s, const Aabb& box) {
  for (int i = 0; i < s.count; ++i) {
    const glm::vec3 n(s.planes[i]);
    if (glm::dot(n, box.center) + s.planes[i].w < glm::dot(glm::abs(n), box.extent)) return false;
  }
  return true;
}

void Occluders::choose(const std::vector<Aabb>& candidates, const Frustum& frustum, glm::vec3 eye) {
  shadows_.clear();
  ranked_.clear();
  for (int i = 0; i < int(candidates.size()); ++i) {
    const Aabb& b = candidates[std::size_t(i)];
    if (!frustum.beyondNear(b) || !frustum.intersects(b)) continue;
    // Roughly the part of the picture it covers: each face towards the eye, its area times the
    // cosine, over the distance squared.
    const glm::vec3 d = glm::abs(eye - b.center);
    const glm::vec3 gap = glm::max(d - b.extent, 0.0f);
    const float r = std::max(1.0f, glm::length(gap));
    const float cover = gap.x * b.extent.y * b.extent.z + gap.y * b.extent.x * b.extent.z +
                        gap.z * b.extent.x * b.extent.y;
    if (cover > 0.0f) ranked_.push_back({-cover / (r * r * r), i});
  }
  const std::size_t n = std::min<std::size_t>(ranked_.size(), kPerView);
  std::partial_sort(ranked_.begin(), ranked_.begin() + std::ptrdiff_t(n), ranked_.end());
  for (std::size_t k = 0; k < n; ++k) {
    Aabb b = candidates[std::size_t(ranked_[k].second)];
    // Depth precision falls with distance; the margin grows with it.
    const float far = glm::length(glm::max(glm::abs(eye - b.center) - b.extent, 0.0f));
    const float margin = std::max(0.05f, 0.002f * far);
    b.extent = glm::max(b.extent - margin, b.extent * 0.5f);
    Shadow s;
    if (shadowOf(b, eye, s)) shadows_.push_back(s);
  }
}

bool Occluders::hides(const Aabb& box) const {
  for (const Shadow& s : shadows_)
    if (inside(s, box)) return true;
  return false;
}

}  // namespace sc
