#pragma once
// Ways across the robot yard for the robot autoplay. The yard has no navigation mesh, so the
// planner samples what stands there (any solid collider at knee height) on a grid and plans on
// it: a walker's way is the shortest line of cells clear of its radius, pulled taut; a vehicle's
// is a chain of short arcs no tighter than its turning circle (a small hybrid A*), so the path
// can be driven as planned, ending on a point and heading (the mouth of a bay).
//
// Points are (x, z) on the ground; a heading is the yaw atan2(dx, dz), so 0 faces +Z.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace sc {
class PhysicsWorld;
class Rigidbody;
}  // namespace sc

namespace app {

struct VehicleShape {
  float halfWidth = 1.2f;
  float halfLength = 3.4f;
  float turnRadius = 7.0f;  // the tightest arc planned
};

class YardPlanner {
public:
  // Samples obstacles at `height` above the ground over lo..hi, `cell` metres apart; the colliders
  // of `ignore` (the mover itself) and triggers do not count.
  void sample(sc::PhysicsWorld& physics, glm::vec2 lo, glm::vec2 hi, float cell, float height,
              const sc::Rigidbody* ignore);
  // A grid given directly (tests): row-major, w x h cells of `cell` metres from origin.
  void setGrid(int w, int h, float cell, glm::vec2 origin, std::vector<std::uint8_t> blocked);

  // Marks a disc of the sampled grid as in the way: ground a planned way must keep off though
  // nothing stands there (a bay it must not cross, a mark it must not stop on).
  void block(glm::vec2 centre, float radius);

  // Metres from p to the nearest obstacle cell (large when there is none; 0 outside the grid).
  float clearance(glm::vec2 p) const;

  // A walker of `radius` from `from` to `to`: corner points, the last being `to`; empty when
  // there is no way.
  std::vector<glm::vec2> walkPath(glm::vec2 from, glm::vec2 to, float radius) const;
  // A vehicle from its pose to the goal pose, as points about a metre apart; empty when none was
  // found. A goal heading below -10 means any heading.
  std::vector<glm::vec2> drivePath(glm::vec2 from, float heading, glm::vec2 goal, float goalHeading,
                                   const VehicleShape& shape) const;

private:
  int index(int x, int z) const { return z * w_ + x; }
  bool cellOf(glm::vec2 p, int& x, int& z) const;
  glm::vec2 centre(int x, int z) const;
  void distances();
  bool fits(glm::vec2 p, float heading, const VehicleShape& shape) const;
  bool clearLine(glm::vec2 a, glm::vec2 b, float radius) const;

  int w_ = 0, h_ = 0;
  float cell_ = 0.5f;
  glm::vec2 origin_{0.0f};
  std::vector<std::uint8_t> blocked_;
  std::vector<float> dist_;  // metres to the nearest blocked cell
};

}  // namespace app
