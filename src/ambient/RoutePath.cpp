/*
 * Turns the corner list into a table of running distances once, at construction, and answers the
 * other queries from it. A search of that table finds the leg under a distance, and interpolation
 * gives the place on the leg. The distances include height, while project compares positions in x
 * and z only.
 */
#include "ambient/RoutePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

RoutePath::RoutePath(std::vector<glm::vec3> corners) : corners_(std::move(corners)) {
  along_.reserve(corners_.size());
  float s = 0.0f;
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    if (i > 0) s += glm::distance(corners_[i - 1], corners_[i]);
    along_.push_back(s);
  }
}

// Needs at least two corners, or size() - 2 would wrap; the callers test empty() first. With
// corners at 0, 10 and 30, s = 10 gives leg 1, and s = 30 is capped from 2 to leg 1.
std::size_t RoutePath::legAt(float s) const {
  // The leg whose start is the last corner at or before s; the last leg past the end.
  const auto it = std::upper_bound(along_.begin(), along_.end(), s);
  const std::size_t i = it == along_.begin() ? 0 : std::size_t(it - along_.begin()) - 1;
  return std::min(i, corners_.size() - 2);
}

float RoutePath::project(glm::vec3 p, float from, float window) const {
  if (empty()) return 0.0f;
  float best = std::numeric_limits<float>::max(), bestAlong = 0.0f;
  for (std::size_t i = 0; i + 1 < corners_.size(); ++i) {
    if (along_[i] > from + window) break;
    // Legs that end before `from` are skipped, but the last leg is still measured, so a `from`
    // beyond the end yields a place on the route.
    if (along_[i + 1] < from && i + 2 < corners_.size()) continue;
    const glm::vec2 a(corners_[i].x, corners_[i].z), b(corners_[i + 1].x, corners_[i + 1].z);
    const glm::vec2 ab = b - a, q(p.x, p.z);
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 1e-8f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    const float d = glm::distance(q, a + ab * t);
    // The strict comparison keeps the earlier leg when two are equally near.
    if (d < best) {
      best = d;
      bestAlong = along_[i] + t * (along_[i + 1] - along_[i]);
    }
  }
  return bestAlong;
}

glm::vec3 RoutePath::pointAt(float s) const {
  if (corners_.empty()) return glm::vec3(0.0f);
  if (empty()) return corners_.front();
  s = std::clamp(s, 0.0f, length());
  const std::size_t i = legAt(s);
  const float leg = along_[i + 1] - along_[i];
  const float t = leg > 1e-6f ? (s - along_[i]) / leg : 0.0f;
  return glm::mix(corners_[i], corners_[i + 1], t);
}

glm::vec3 RoutePath::directionAt(float s) const {
  if (empty()) return {0, 0, 1};
  std::size_t i = legAt(std::clamp(s, 0.0f, length()));
  // A leg of no length (two corners at one place) takes the heading of the next one that has.
  while (i + 2 < corners_.size() && along_[i + 1] - along_[i] < 1e-4f) ++i;
  const glm::vec3 d = corners_[i + 1] - corners_[i];
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : glm::vec3(0, 0, 1);
}

std::vector<glm::vec3> RoutePath::from(float s) const {
  if (empty()) return corners_;
  s = std::clamp(s, 0.0f, length());
  std::vector<glm::vec3> out{pointAt(s)};
  // A corner within 0.1 mm of s is left out, as the first point already stands there.
  for (std::size_t i = legAt(s) + 1; i < corners_.size(); ++i)
    if (along_[i] > s + 1e-4f) out.push_back(corners_[i]);
  // At the very end the last corner is added again, so a usable route gives at least two points.
  if (out.size() == 1) out.push_back(corners_.back());
  return out;
}

}  // namespace game
