#include "app/AutoplayPath.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

constexpr float kLateralGrip = 3.5f;  // m/s^2 of sideways pull a laden vehicle takes calmly
constexpr float kCornerCut = 6.0f;    // m of each street a turn is spread over
constexpr float kSlowest = 8.0f;      // km/h, even for a turn back on itself
constexpr float kNoLimit = 1000.0f;   // km/h: a straight road sets no limit
constexpr float kTurnWindow = 4.0f;   // m either side of a corner that make up its turn

}  // namespace

AutoplayPath::AutoplayPath(const std::vector<glm::vec3>& corners) {
  for (const glm::vec3& c : corners) {
    const glm::vec2 p(c.x, c.z);
    if (!points_.empty() && glm::distance(points_.back(), p) < 1e-3f) continue;
    at_.push_back(points_.empty() ? 0.0f : at_.back() + glm::distance(points_.back(), p));
    points_.push_back(p);
  }
}

float AutoplayPath::along(glm::vec2 p) const {
  if (points_.size() < 2) return 0.0f;
  float best = INFINITY, bestAt = 0.0f;
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const glm::vec2 a = points_[i], ab = points_[i + 1] - a;
    const float len = at_[i + 1] - at_[i];
    const float t = std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f);
    const float d = glm::distance(p, a + ab * t);
    if (d < best) {
      best = d;
      bestAt = at_[i] + t * len;
    }
  }
  return bestAt;
}

glm::vec2 AutoplayPath::pointAt(float s) const {
  if (points_.empty()) return glm::vec2(0.0f);
  if (!(s > 0.0f)) return points_.front();
  if (s >= length()) return points_.back();
  const std::size_t i = std::upper_bound(at_.begin(), at_.end(), s) - at_.begin() - 1;
  const float t = (s - at_[i]) / (at_[i + 1] - at_[i]);
  return glm::mix(points_[i], points_[i + 1], t);
}

glm::vec2 AutoplayPath::directionAt(float s) const {
  if (points_.size() < 2) return glm::vec2(0.0f);
  const float last = at_[at_.size() - 2];  // start of the last segment
  const std::size_t i =
      s >= last ? points_.size() - 2
                : std::upper_bound(at_.begin(), at_.end(), std::max(s, 0.0f)) - at_.begin() - 1;
  return glm::normalize(points_[i + 1] - points_[i]);
}

float AutoplayPath::turnAt(float s, float window) const {
  if (points_.size() < 3) return 0.0f;
  const float d =
      std::clamp(glm::dot(directionAt(s - window), directionAt(s + window)), -1.0f, 1.0f);
  return glm::degrees(std::acos(d));
}

float AutoplayPath::sharpestTurn(float from, float to) const {
  float sharpest = 0.0f;
  for (std::size_t i = 1; i + 1 < points_.size(); ++i)
    if (at_[i] >= from && at_[i] <= to) sharpest = std::max(sharpest, turnAt(at_[i], kTurnWindow));
  return sharpest;
}

float AutoplayPath::cornerLimit(float s, float range, float decel) const {
  float limit = kNoLimit;
  for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
    // A corner just passed still holds the speed down until the turn is done.
    if (at_[i] < s - kTurnWindow || at_[i] > s + range) continue;
    const float corner = cornerSpeed(turnAt(at_[i], kTurnWindow));
    limit = std::min(limit, brakingSpeed(std::max(at_[i] - s, 0.0f), decel, corner));
  }
  return limit;
}

AutoplayPath AutoplayPath::widened(float amount, float minTurn,
                                   const std::function<bool(glm::vec2)>& onRoad) const {
  std::vector<glm::vec3> corners;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    glm::vec2 p = points_[i];
    if (i > 0 && i + 1 < points_.size()) {
      const glm::vec2 in = glm::normalize(points_[i] - points_[i - 1]);
      const glm::vec2 out = glm::normalize(points_[i + 1] - points_[i]);
      const float turn = glm::degrees(std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f)));
      if (turn > minTurn && glm::length(in - out) > 1e-4f) {
        const glm::vec2 away = glm::normalize(in - out);
        for (float d : {amount, amount * 0.5f})
          if (onRoad(p + away * d)) {
            p += away * d;
            break;
          }
      }
    }
    corners.emplace_back(p.x, 0.0f, p.y);
  }
  return AutoplayPath(corners);
}

float AutoplayPath::cornerSpeed(float turnDegrees) {
  const float half = glm::radians(std::clamp(turnDegrees, 0.0f, 180.0f)) * 0.5f;
  if (std::sin(half) < 1e-3f) return kNoLimit;
  // A turn spread over kCornerCut of each street is an arc of this radius (none for a turn
  // back on itself).
  const float radius = kCornerCut * std::max(std::cos(half), 0.0f) / std::sin(half);
  return std::max(std::sqrt(kLateralGrip * radius) * 3.6f, kSlowest);
}

float AutoplayPath::brakingSpeed(float distance, float decel, float end) {
  const float v = std::max(end, 0.0f) / 3.6f;
  return std::sqrt(v * v + 2.0f * std::max(decel, 0.0f) * std::max(distance, 0.0f)) * 3.6f;
}

}  // namespace app
