#pragma once
// World-space bounding box of a box collider, for tests that check what stands where.
#include "platform/physics/BoxCollider.h"

#include <glm/glm.hpp>

namespace sctest {

struct Box {
  glm::vec3 lo, hi;
};

inline Box worldBox(const sc::BoxCollider& c) {
  const glm::mat4 m = c.transform().localToWorld();
  Box b{glm::vec3(1e9f), glm::vec3(-1e9f)};
  const glm::vec3 h = c.size * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner =
        c.center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    const glm::vec3 w = glm::vec3(m * glm::vec4(corner, 1.0f));
    b.lo = glm::min(b.lo, w);
    b.hi = glm::max(b.hi, w);
  }
  return b;
}

}  // namespace sctest
