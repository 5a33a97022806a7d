#include "app/AutoplaySight.h"

#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace app {
namespace {

constexpr float kStep = 3.0f;         // m of path per ray
constexpr float kOverlap = 0.5f;      // m each ray goes back over the last
constexpr float kFloorNormal = 0.7f;  // a face this upright is a ramp to drive on, not a wall
constexpr float kOffRoad = 0.3f;      // m between a shifted point and the mesh that count as off
constexpr float kReachStep = 0.5f;    // m between probes across the road

glm::vec2 rightOf(glm::vec2 dir) { return {dir.y, -dir.x}; }

}  // namespace

AutoplaySight::AutoplaySight(sc::PhysicsWorld& physics, const AutoplayPath& path, float ground,
                             float height, float halfWidth, const sc::Rigidbody* own)
    : physics_(physics), path_(path), y_(ground + height), halfWidth_(halfWidth), own_(own) {}

float AutoplaySight::blockedAt(float s, float offset, float range) const {
  const float end = std::min(s + range, path_.length());
  const float start = std::max(s, 0.0f);
  for (float a = start; a < end; a += kStep) {
    // Each ray starts a little behind where the last ended: a ray that starts on or in a face
    // does not see it.
    const float from = std::max(a - kOverlap, start), b = std::min(a + kStep, end);
    const glm::vec2 pa = path_.pointAt(from), pb = path_.pointAt(b);
    if (glm::distance(pa, pb) < 1e-3f) break;
    const glm::vec2 right = rightOf(glm::normalize(pb - pa)) * offset;
    const float hit = blockedOnLine(pa + right, pb + right);
    if (hit >= 0.0f) return from - s + hit;
  }
  return -1.0f;
}

float AutoplaySight::blockedOnLine(glm::vec2 from, glm::vec2 to) const {
  const float len = glm::distance(from, to);
  if (len < 1e-3f) return -1.0f;
  const glm::vec2 right = rightOf((to - from) / len);
  sc::QueryOptions q;
  q.ignore = own_;
  // Most of a drive is open road: one box round the three rays shows nothing there to meet.
  const glm::vec2 a = from - right * halfWidth_, b = from + right * halfWidth_,
                  c = to - right * halfWidth_, d = to + right * halfWidth_;
  const glm::vec2 lo = glm::min(glm::min(a, b), glm::min(c, d)),
                  hi = glm::max(glm::max(a, b), glm::max(c, d));
  if (!physics_.raysMayHitIn({lo.x, y_, lo.y}, {hi.x, y_, hi.y}, q)) return -1.0f;
  float nearest = -1.0f;
  for (float side : {0.0f, -halfWidth_, halfWidth_}) {
    const glm::vec2 p = from + right * side;
    sc::RaycastHit hit;
    if (!physics_.raycast({p.x, y_, p.y}, {to.x - from.x, 0.0f, to.y - from.y}, len, hit, q))
      continue;
    if (hit.normal.y > kFloorNormal) continue;
    if (nearest < 0.0f || hit.distance < nearest) nearest = hit.distance;
  }
  return nearest;
}

bool AutoplaySight::onMesh(const sc::NavMeshSystem& nav, glm::vec2 p) const {
  glm::vec3 on;
  return nav.nearestPoint({p.x, y_, p.y}, on, 1.0f) &&
         glm::distance(glm::vec2(on.x, on.z), p) <= kOffRoad;
}

bool AutoplaySight::onRoad(const sc::NavMeshSystem& nav, float s, float offset, float range) const {
  const float end = std::min(s + range, path_.length());
  for (float a = std::max(s, 0.0f); a <= end; a += kStep)
    if (!onMesh(nav, path_.pointAt(a) + rightOf(path_.directionAt(a)) * offset)) return false;
  return true;
}

float AutoplaySight::roadReach(const sc::NavMeshSystem& nav, float s, float side,
                               float most) const {
  const glm::vec2 p = path_.pointAt(s), across = rightOf(path_.directionAt(s)) * side;
  float reach = 0.0f;
  for (float d = kReachStep; d <= most && onMesh(nav, p + across * d); d += kReachStep) reach = d;
  return reach;
}

}  // namespace app
