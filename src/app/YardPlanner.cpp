/*
 * Plans routes for a walker and for a vehicle over a grid of blocked cells. The grid comes from
 * physics overlap tests or straight from the caller, and each change to it rebuilds a second array
 * holding the distance to the nearest blocked cell. Both searches read that array, the walker's
 * cell by cell and the vehicle's through circles laid along its body. A grid must therefore be in
 * place before a path is asked for, and planning itself changes nothing. Both planners return an
 * empty list when they find no way.
 */
#include "app/YardPlanner.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_map>

namespace app {
namespace {

// Serves both as the distance in a grid with nothing blocked and as the cost of a cell the
// walker's search has not reached.
constexpr float kFar = 1e6f;
constexpr float kPi = 3.14159265358979f;

glm::vec2 ahead(float heading) { return {std::sin(heading), std::cos(heading)}; }

// Brings an angle into -pi..pi, so a difference of headings is the short way round: 3.5 becomes
// about -2.78.
float wrap(float a) { return std::remainder(a, 2.0f * kPi); }

}  // namespace

void YardPlanner::sample(sc::PhysicsWorld& physics, glm::vec2 lo, glm::vec2 hi, float cell,
                         float height, const sc::Rigidbody* ignore) {
  // The floor keeps the cell size above zero, since it is a divisor here and in cellOf().
  cell_ = std::max(cell, 0.05f);
  origin_ = lo;
  w_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell_)));
  h_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cell_)));
  blocked_.assign(static_cast<std::size_t>(w_ * h_), 0);
  sc::QueryOptions q;
  q.ignore = ignore;
  q.hitRaycastOnly = false;
  // Half a cell's diagonal is 0.7071 of its side, so this sphere reaches the corners and nothing
  // slips between neighbouring samples.
  const float r = cell_ * 0.71f;
  for (int z = 0; z < h_; ++z)
    for (int x = 0; x < w_; ++x) {
      const glm::vec2 c = centre(x, z);
      blocked_[index(x, z)] = !physics.overlapSphere({c.x, height, c.y}, r, q).empty();
    }
  distances();
}

void YardPlanner::setGrid(int w, int h, float cell, glm::vec2 origin,
                          std::vector<std::uint8_t> blocked) {
  w_ = w;
  h_ = h;
  cell_ = cell;
  origin_ = origin;
  blocked_ = std::move(blocked);
  // A short array is padded with open cells and a long one cut, so every index inside w x h is
  // valid.
  blocked_.resize(static_cast<std::size_t>(w_ * h_), 0);
  distances();
}

void YardPlanner::block(glm::vec2 centre, float radius) {
  bool changed = false;
  for (int z = 0; z < h_; ++z)
    for (int x = 0; x < w_; ++x)
      if (glm::length(this->centre(x, z) - centre) <= radius && !blocked_[index(x, z)]) {
        blocked_[index(x, z)] = 1;
        changed = true;
      }
  // The distances cover the whole grid, so they are rebuilt once after the disc, and not at all if
  // it added no cell.
  if (changed) distances();
}

// Two chamfer passes: close enough to the true distance for keeping clear of things.
void YardPlanner::distances() {
  dist_.assign(blocked_.size(), kFar);
  for (std::size_t i = 0; i < blocked_.size(); ++i)
    if (blocked_[i]) dist_[i] = 0.0f;
  const float d1 = cell_, d2 = cell_ * 1.4142f;
  auto relax = [&](int x, int z, int dx, int dz, float d) {
    const int nx = x + dx, nz = z + dz;
    if (nx < 0 || nz < 0 || nx >= w_ || nz >= h_) return;
    dist_[index(x, z)] = std::min(dist_[index(x, z)], dist_[index(nx, nz)] + d);
  };
  // The first pass carries distances from the left and the row before, the second from the right
  // and the row after; each reads neighbours its own pass has already settled. With 0.5 m cells, a
  // cell two across and one down from an obstacle gets 0.5 + 0.707 = 1.207 m, against a true
  // 1.118.
  for (int z = 0; z < h_; ++z)
    for (int x = 0; x < w_; ++x) {
      relax(x, z, -1, 0, d1);
      relax(x, z, 0, -1, d1);
      relax(x, z, -1, -1, d2);
      relax(x, z, 1, -1, d2);
    }
  for (int z = h_ - 1; z >= 0; --z)
    for (int x = w_ - 1; x >= 0; --x) {
      relax(x, z, 1, 0, d1);
      relax(x, z, 0, 1, d1);
      relax(x, z, 1, 1, d2);
      relax(x, z, -1, 1, d2);
    }
}

bool YardPlanner::cellOf(glm::vec2 p, int& x, int& z) const {
  // Floor, not a plain cast: -0.2 must become -1 and be refused, where a cast would give cell 0.
  x = static_cast<int>(std::floor((p.x - origin_.x) / cell_));
  z = static_cast<int>(std::floor((p.y - origin_.y) / cell_));
  return x >= 0 && z >= 0 && x < w_ && z < h_;
}

glm::vec2 YardPlanner::centre(int x, int z) const {
  return origin_ + glm::vec2((x + 0.5f) * cell_, (z + 0.5f) * cell_);
}

// Zero off the grid makes the edge act as an obstacle for any mover with a positive radius.
float YardPlanner::clearance(glm::vec2 p) const {
  int x = 0, z = 0;
  if (!cellOf(p, x, z)) return 0.0f;
  // The distance is between cell centres; a point anywhere in the cell is up to half a cell off.
  return std::max(0.0f, dist_[index(x, z)] - cell_ * 0.5f);
}

bool YardPlanner::clearLine(glm::vec2 a, glm::vec2 b, float radius) const {
  const float len = glm::length(b - a);
  // At least one step, so the division below is sound when both points coincide.
  const int n = std::max(1, static_cast<int>(len / (cell_ * 0.5f)));
  for (int i = 0; i <= n; ++i)
    if (clearance(glm::mix(a, b, static_cast<float>(i) / n)) < radius) return false;
  return true;
}

// A* over the eight neighbours of a cell, with the straight line to the goal as the estimate. The
// cells found are then thinned to corner points.
std::vector<glm::vec2> YardPlanner::walkPath(glm::vec2 from, glm::vec2 to, float radius) const {
  int sx = 0, sz = 0, gx = 0, gz = 0;
  if (!cellOf(from, sx, sz) || !cellOf(to, gx, gz)) return {};
  // Where the walker stands now, and the goal, may be tighter than its radius (a bay against a
  // truck's tail): those cells count as open within a metre and a half of either end.
  auto open = [&](int x, int z) {
    const glm::vec2 c = centre(x, z);
    if (dist_[index(x, z)] >= radius + cell_ * 0.5f) return true;
    return !blocked_[index(x, z)] && (glm::length(c - from) < 1.5f || glm::length(c - to) < 1.5f);
  };
  std::vector<float> cost(blocked_.size(), kFar);
  std::vector<int> came(blocked_.size(), -1);
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> todo;
  const int start = index(sx, sz), goal = index(gx, gz);
  cost[start] = 0.0f;
  todo.push({glm::length(to - centre(sx, sz)), start});
  while (!todo.empty()) {
    const auto [f, at] = todo.top();
    todo.pop();
    if (at == goal) break;
    const int x = at % w_, z = at / w_;
    const float g = cost[at];
    // Costs are lowered by pushing a second entry, not by editing the first. Taking the estimate
    // off f gives back the cost at push time; if the cell has become cheaper since, this entry is
    // dropped.
    if (f - glm::length(to - centre(x, z)) > g + 1e-3f) continue;  // a stale entry
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if (!dx && !dz) continue;
        const int nx = x + dx, nz = z + dz;
        if (nx < 0 || nz < 0 || nx >= w_ || nz >= h_ || !open(nx, nz)) continue;
        const int n = index(nx, nz);
        // A little dearer close to things, so the way keeps off walls where it can.
        const float near = std::max(0.0f, radius + 1.0f - dist_[n]);
        // With radius 0.4 and an obstacle 0.9 m off, near is 0.5, so a straight 0.5 m step costs
        // 0.75.
        const float step = cell_ * (dx && dz ? 1.4142f : 1.0f) * (1.0f + near);
        if (g + step < cost[n]) {
          cost[n] = g + step;
          came[n] = at;
          todo.push({g + step + glm::length(to - centre(nx, nz)), n});
        }
      }
  }
  // The start never gets a predecessor, so -1 there means already arrived, not unreachable.
  if (came[goal] < 0 && goal != start) return {};
  std::vector<glm::vec2> cells;
  for (int at = goal; at != start; at = came[at]) cells.push_back(centre(at % w_, at / w_));
  std::reverse(cells.begin(), cells.end());
  if (!cells.empty())
    cells.back() = to;
  else
    cells.push_back(to);
  // Pulled taut: each corner is the furthest cell still in a clear line from the last one.
  std::vector<glm::vec2> path;
  glm::vec2 last = from;
  std::size_t i = 0;
  while (i < cells.size()) {
    // Starting at i guarantees progress: where no line is clear, as in the tight ends that open()
    // lets through, the path just takes the next cell.
    std::size_t far = i;
    for (std::size_t j = i; j < cells.size(); ++j)
      if (clearLine(last, cells[j], radius * 0.9f)) far = j;
    last = cells[far];
    path.push_back(last);
    i = far + 1;
  }
  return path;
}

bool YardPlanner::fits(glm::vec2 p, float heading, const VehicleShape& shape) const {
  // Three circles along the vehicle's length cover its footprint.
  const glm::vec2 f = ahead(heading);
  const float reach = std::max(0.0f, shape.halfLength - shape.halfWidth);
  // The default shape gives circles of 1.5 m centred 2.2 m ahead and behind, so the test reaches
  // 3.7 m each way along the body.
  const float r = shape.halfWidth + 0.3f;
  return clearance(p) >= r && clearance(p + f * reach) >= r && clearance(p - f * reach) >= r;
}

// Poses stay continuous and only the key rounds them, so the arcs join exactly. Every arc runs
// forward, so no path reverses. The list begins with `from` and ends at the pose that met the goal
// test, up to 1.2 m short of the goal.
std::vector<glm::vec2> YardPlanner::drivePath(glm::vec2 from, float heading, glm::vec2 goal,
                                              float goalHeading, const VehicleShape& shape) const {
  constexpr int kHeadings = 48;
  constexpr float kStep = 1.2f;
  constexpr float kKey = 0.8f;  // metres per key cell
  constexpr int kMaxExpanded = 250000;
  const bool anyHeading = goalHeading < -10.0f;
  struct Node {
    glm::vec2 p;
    float heading;
    float g;
    int parent;
  };
  std::vector<Node> nodes;
  std::unordered_map<long long, float> best;
  auto key = [&](glm::vec2 p, float a) {
    // The offset keeps both numbers positive within 8 km of the origin, so different cells pack
    // into different keys.
    const long long kx = static_cast<long long>(std::floor(p.x / kKey)) + 10000;
    const long long kz = static_cast<long long>(std::floor(p.y / kKey)) + 10000;
    int ka = static_cast<int>(std::lround(wrap(a) / (2.0f * kPi) * kHeadings));
    // Rounding yields -24..24, and both ends are the same heading; the modulo folds them into bin
    // 24.
    ka = ((ka % kHeadings) + kHeadings) % kHeadings;
    return (kx * 20000 + kz) * kHeadings + ka;
  };
  auto estimate = [&](glm::vec2 p, float a) {
    float h = glm::length(goal - p);
    // Each radian of heading error counts as 2 m, so facing backwards adds about 6.3.
    if (!anyHeading) h += 2.0f * std::abs(wrap(goalHeading - a));
    return h;
  };
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> todo;
  nodes.push_back({from, heading, 0.0f, -1});
  todo.push({estimate(from, heading), 0});
  int found = -1;
  const float curvature = 1.0f / std::max(shape.turnRadius, 1.0f);
  const float steers[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
  int expanded = 0;
  // The cap bounds the time spent on a hopeless goal; reaching it returns empty, as having no way
  // does.
  while (!todo.empty() && expanded < kMaxExpanded) {
    const int at = todo.top().second;
    todo.pop();
    // A copy, because push_back below may move the nodes; parents are indices for the same reason.
    const Node n = nodes[at];
    if (auto it = best.find(key(n.p, n.heading)); it != best.end() && it->second < n.g - 1e-3f)
      continue;
    ++expanded;
    const bool there = glm::length(goal - n.p) < 1.2f &&
                       (anyHeading || std::abs(wrap(goalHeading - n.heading)) < 0.2f);
    if (there) {
      found = at;
      break;
    }
    for (float s : steers) {
      // An arc of kStep at this share of the tightest curvature, checked halfway and at its end.
      const float turn = s * curvature * kStep;
      glm::vec2 p = n.p;
      float a = n.heading;
      bool ok = true;
      for (int half = 0; half < 2 && ok; ++half) {
        // Each half turns a quarter, moves, then turns another quarter, so it travels along its
        // middle heading. At a 7 m radius, full steer turns 1.2 / 7 = 0.17 rad per arc.
        a += turn * 0.25f;
        p += ahead(a) * (kStep * 0.5f);
        a += turn * 0.25f;
        ok = fits(p, a, shape);
      }
      if (!ok) continue;
      // Dearer to steer and to pass close to things, so the way is smooth and central.
      const float near = std::max(0.0f, 3.0f - clearance(p));
      // Going straight with 2 m of clearance costs 1.2 * 1.3 = 1.56; full steer in the open costs
      // 1.38.
      const float g = n.g + kStep * (1.0f + 0.15f * std::abs(s) + 0.3f * near);
      const long long k = key(p, a);
      // Only the cheapest arrival in each key cell is kept, which stops near-identical poses from
      // multiplying.
      if (auto it = best.find(k); it != best.end() && it->second <= g) continue;
      best[k] = g;
      nodes.push_back({p, a, g, at});
      todo.push({g + estimate(p, a), static_cast<int>(nodes.size()) - 1});
    }
  }
  if (found < 0) return {};
  std::vector<glm::vec2> path;
  for (int at = found; at >= 0; at = nodes[at].parent) path.push_back(nodes[at].p);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace app
