#include "app/AutoplaySight.h"

#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace app {
namespace {

constexpr float kStep = 3.0f;        // m of path per ray
constexpr float kFloorNormal = 0.7f;  // a face this upright is a ramp to drive on, not a wall
constexpr float kOffRoad = 0.3f;      // m between a shifted point and the mesh that count as off

glm::vec2 rightOf(glm::vec2 dir) { return {dir.y, -dir.x}; }

}  // namespace

AutoplaySight::AutoplaySight(sc::PhysicsWorld& physics, const AutoplayPath& path, float ground,
                             float height, float halfWidth, const sc::Rigidbody* own)
    : physics_(physics), path_(path), y_(ground + height), halfWidth_(halfWidth), own_(own) {}

float AutoplaySight::blockedAt(float s, float offset, float range) const {
  sc::QueryOptions q;
  q.ignore = own_;
  const float end = std::min(s + range, path_.length());
  for (float a = std::max(s, 0.0f); a < end; a += kStep) {
    const float b = std::min(a + kStep, end);
    const glm::vec2 pa = path_.pointAt(a), pb = path_.pointAt(b);
    const float len = glm::distance(pa, pb);
    if (len < 1e-3f) break;
    const glm::vec2 right = rightOf((pb - pa) / len);
    float nearest = -1.0f;
    for (float side : {0.0f, -halfWidth_, halfWidth_}) {
      const glm::vec2 from = pa + right * (offset + side);
      sc::RaycastHit hit;
      if (!physics_.raycast({from.x, y_, from.y}, {pb.x - pa.x, 0.0f, pb.y - pa.y}, len, hit, q))
        continue;
      if (hit.normal.y > kFloorNormal) continue;
      if (nearest < 0.0f || hit.distance < nearest) nearest = hit.distance;
    }
    if (nearest >= 0.0f) return a - s + nearest;
  }
  return -1.0f;
}

bool AutoplaySight::onRoad(const sc::NavMeshSystem& nav, float s, float offset, float range) const {
  const float end = std::min(s + range, path_.length());
  for (float a = std::max(s, 0.0f); a <= end; a += kStep) {
    const glm::vec2 p = path_.pointAt(a) + rightOf(path_.directionAt(a)) * offset;
    glm::vec3 on;
    if (!nav.nearestPoint({p.x, y_, p.y}, on, 1.0f)) return false;
    if (glm::distance(glm::vec2(on.x, on.z), p) > kOffRoad) return false;
  }
  return true;
}

}  // namespace app
