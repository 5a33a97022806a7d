#include "app/YardPlanner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kCell = 0.5f;

// A yard of w x h metres with walls round it and the given blocks (x0, z0, x1, z1 in metres).
struct Yard {
  int w, h;
  std::vector<std::uint8_t> cells;
  Yard(float wm, float hm) : w(int(wm / kCell)), h(int(hm / kCell)), cells(w * h, 0) {
    block(0, 0, wm, kCell);
    block(0, hm - kCell, wm, hm);
    block(0, 0, kCell, hm);
    block(wm - kCell, 0, wm, hm);
  }
  void block(float x0, float z0, float x1, float z1) {
    for (int z = 0; z < h; ++z)
      for (int x = 0; x < w; ++x) {
        const float cx = (x + 0.5f) * kCell, cz = (z + 0.5f) * kCell;
        if (cx >= x0 && cx <= x1 && cz >= z0 && cz <= z1) cells[z * w + x] = 1;
      }
  }
  app::YardPlanner planner() const {
    app::YardPlanner p;
    p.setGrid(w, h, kCell, {0, 0}, cells);
    return p;
  }
};

// Every stretch of the way keeps `radius` clear, sampled every 10 cm.
void expectClear(const app::YardPlanner& p, glm::vec2 from, const std::vector<glm::vec2>& way,
                 float radius) {
  glm::vec2 last = from;
  for (glm::vec2 point : way) {
    for (float t = 0; t <= 1.0f; t += 0.1f / std::max(glm::length(point - last), 0.1f))
      EXPECT_GE(p.clearance(glm::mix(last, point, t)), radius) << point.x << ", " << point.y;
    last = point;
  }
}

TEST(YardPlanner, a_walker_goes_round_a_wall_through_the_gap_and_ends_on_the_goal) {
  Yard yard(12, 12);
  yard.block(0, 5.5f, 8, 6.5f);  // a wall across, open on the east
  const app::YardPlanner p = yard.planner();
  const glm::vec2 from(2, 2), to(2, 10);
  const std::vector<glm::vec2> way = p.walkPath(from, to, 0.5f);
  ASSERT_FALSE(way.empty());
  EXPECT_EQ(way.back(), to);
  bool throughGap = false;
  for (glm::vec2 point : way) throughGap = throughGap || point.x > 8.0f;
  EXPECT_TRUE(throughGap);
  expectClear(p, from, way, 0.45f);
  // Pulled taut: a handful of corners, not a cell-by-cell staircase.
  EXPECT_LE(way.size(), 4u);
}

TEST(YardPlanner, a_goal_walled_off_has_no_way) {
  Yard yard(12, 12);
  yard.block(0, 5.5f, 12, 6.5f);
  EXPECT_TRUE(yard.planner().walkPath({2, 2}, {2, 10}, 0.5f).empty());
}

TEST(YardPlanner, a_vehicle_turns_round_the_end_of_a_divider_no_tighter_than_it_can) {
  // Up one side of a divider and down the other into a bay, as the truck goes in the yard.
  Yard yard(40, 44);
  yard.block(19.7f, 0, 20.3f, 26);
  const app::YardPlanner p = yard.planner();
  app::VehicleShape truck;
  truck.halfWidth = 1.25f;
  truck.halfLength = 3.5f;
  truck.turnRadius = 7.0f;
  const glm::vec2 from(13, 6), goal(27, 14);
  const std::vector<glm::vec2> way = p.drivePath(from, 0.0f, goal, kPi, truck);
  ASSERT_GE(way.size(), 10u);
  EXPECT_LT(glm::length(way.back() - goal), 1.3f);
  // Heading south at the end, and the heading never turns faster than the turning circle allows.
  const glm::vec2 last = way.back() - way[way.size() - 2];
  EXPECT_LT(std::abs(std::remainder(std::atan2(last.x, last.y) - kPi, 2 * kPi)), 0.25f);
  for (std::size_t i = 2; i < way.size(); ++i) {
    const glm::vec2 a = way[i - 1] - way[i - 2], b = way[i] - way[i - 1];
    const float turn =
        std::abs(std::remainder(std::atan2(b.x, b.y) - std::atan2(a.x, a.y), 2 * kPi));
    EXPECT_LE(turn, glm::length(b) / truck.turnRadius + 0.02f) << i;
  }
  expectClear(p, from, way, truck.halfWidth);
}

TEST(YardPlanner, a_vehicle_wider_than_the_gap_has_no_way) {
  Yard yard(30, 30);
  yard.block(0, 14, 13.5f, 16);
  yard.block(16.5f, 14, 30, 16);  // a 3 m gate; the vehicle needs 2.4 m plus its margins
  app::VehicleShape bus;
  bus.halfWidth = 1.6f;
  EXPECT_TRUE(yard.planner().drivePath({15, 5}, 0.0f, {15, 25}, -100.0f, bus).empty());
  app::VehicleShape car;
  car.halfWidth = 0.9f;
  car.halfLength = 2.2f;
  car.turnRadius = 5.0f;
  EXPECT_FALSE(yard.planner().drivePath({15, 5}, 0.0f, {15, 25}, -100.0f, car).empty());
}

}  // namespace

// Ground kept off though nothing stands there: a walker that went straight across before goes
// round the blocked disc, keeping its radius clear of it, and a disc off the grid changes nothing.
TEST(YardPlanner, a_blocked_disc_is_kept_off_like_anything_standing_there) {
  Yard yard(16, 12);
  app::YardPlanner p = yard.planner();
  const glm::vec2 from(2, 6), to(14, 6), mark(8, 6);
  ASSERT_EQ(p.walkPath(from, to, 0.5f).size(), 1u) << "straight across while the ground is open";
  EXPECT_GT(p.clearance(mark), 3.0f);

  p.block({100, 100}, 2.0f);
  EXPECT_GT(p.clearance(mark), 3.0f);
  p.block(mark, 2.0f);
  EXPECT_LT(p.clearance(mark), 0.01f);
  EXPECT_NEAR(p.clearance(mark + glm::vec2(0, 3.0f)), 1.0f, 0.35f);
  const std::vector<glm::vec2> way = p.walkPath(from, to, 0.5f);
  ASSERT_GT(way.size(), 1u);
  EXPECT_EQ(way.back(), to);
  expectClear(p, from, way, 0.45f);
}
