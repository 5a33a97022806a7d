#pragma once
// A route as a polyline of corners (a navigation path), measured along its legs: where a point
// lies along it, what remains from there, and the point and heading at a distance along it.
// The route guide keeps one per path query and reads it every frame as the vehicle moves on.
#include <glm/glm.hpp>

#include <vector>

namespace game {

class RoutePath {
public:
  RoutePath() = default;
  explicit RoutePath(std::vector<glm::vec3> corners);

  const std::vector<glm::vec3>& corners() const { return corners_; }
  bool empty() const { return corners_.size() < 2; }
  float length() const { return along_.empty() ? 0.0f : along_.back(); }
  // Distance along the route of corner i.
  float alongAt(std::size_t i) const { return along_[i]; }

  // The distance along the route of the point of the route nearest p (measured flat, across
  // the ground), looking at the legs that start within `window` metres along of `from`: a
  // vehicle moves on a little between queries and should not snap to a later leg that passes
  // near (a street it drives back along).
  float project(glm::vec3 p, float from = 0.0f, float window = 1e9f) const;
  // The point at distance s along the route (clamped to its ends) and the heading of its leg.
  glm::vec3 pointAt(float s) const;
  glm::vec3 directionAt(float s) const;
  // The route from distance s along it to its end: the point at s, then the later corners.
  std::vector<glm::vec3> from(float s) const;

private:
  std::size_t legAt(float s) const;

  std::vector<glm::vec3> corners_;
  std::vector<float> along_;  // distance along the route of each corner
};

}  // namespace game
