#include "platform/render/Frustum.h"

#include <cmath>

namespace sc {

Aabb unitCubeBounds(const glm::mat4& m) {
  // The cube's corners are at +-0.5 on each local axis: the world half size on an axis is half
  // the sum of the axes' absolute contributions to it.
  const glm::mat3 a(glm::abs(glm::vec3(m[0])), glm::abs(glm::vec3(m[1])),
                    glm::abs(glm::vec3(m[2])));
  return {glm::vec3(m[3]), a * glm::vec3(0.5f)};
}

Frustum::Frustum(const glm::mat4& vp) {
  // Rows of the matrix (glm stores columns): a clip-space point is inside when
  // -w <= x, y, z <= w, so each plane is the last row plus or minus another.
  const glm::vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
  const glm::vec4 r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
  const glm::vec4 r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
  const glm::vec4 r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  perspective_ = glm::vec3(r3) != glm::vec3(0.0f);
}

bool Frustum::beyondNear(const Aabb& b) const {
  const glm::vec4& p = planes_[4];
  const glm::vec3 n(p);
  return glm::dot(n, b.center) + p.w >= glm::dot(glm::abs(n), b.extent);
}

bool Frustum::intersects(const Aabb& b) const {
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    const float reach = glm::dot(glm::abs(n), b.extent);
    if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
  }
  return true;
}

}  // namespace sc
