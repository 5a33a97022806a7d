#pragma once
// The autoplay driver's way ahead: the navigation path's corners as a polyline on the ground
// (x, z), measured along its length. The driver steers at the point a look-ahead distance
// further along than where it is (pure pursuit on the polyline, so it follows the path between
// corners instead of cutting across them) and keeps its speed low enough to take the corners
// ahead.
#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace app {

class AutoplayPath {
public:
  AutoplayPath() = default;
  explicit AutoplayPath(const std::vector<glm::vec3>& corners);

  bool empty() const { return points_.empty(); }
  float length() const { return at_.empty() ? 0.0f : at_.back(); }
  const std::vector<glm::vec2>& points() const { return points_; }

  // Distance along the path of its point nearest to p.
  float along(glm::vec2 p) const;
  // The point s along the path; before the start the first point, past the end the last.
  glm::vec2 pointAt(float s) const;
  // Unit direction of travel at s (the segment s lies on); zero for a path of one point.
  glm::vec2 directionAt(float s) const;
  // Heading change, in degrees (0 to 180), from `window` before s to `window` after it: how
  // sharp the turn around s is, with corners close together counted as one turn.
  float turnAt(float s, float window) const;
  // The sharpest turn (degrees, as turnAt) at a corner between from and to.
  float sharpestTurn(float from, float to) const;
  // The fastest speed (km/h) at s from which, braking at `decel` m/s^2, every corner up to
  // `range` further on can still be taken at its corner speed.
  float cornerLimit(float s, float range, float decel) const;

  // The same path with each corner that turns more than `minTurn` degrees moved `amount` metres
  // away from the inside of its turn, or half that, where onRoad accepts the moved point: a
  // driver turns wide of the kerb that the path runs close to, since a pursuit cuts inside.
  AutoplayPath widened(float amount, float minTurn,
                       const std::function<bool(glm::vec2)>& onRoad) const;

  // The speed (km/h) a car takes a turn of this many degrees at.
  static float cornerSpeed(float turnDegrees);
  // The speed (km/h) from which braking at decel m/s^2 ends at `end` km/h after `distance` m.
  static float brakingSpeed(float distance, float decel, float end = 0.0f);

private:
  std::vector<glm::vec2> points_;
  std::vector<float> at_;  // distance along the path to each point
};

}  // namespace app
