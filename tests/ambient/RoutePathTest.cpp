// The route's measures along its legs, on a route that goes out east and comes back west a few
// metres to the north, where a point near both legs must be placed on the one it is driving.
#include "ambient/RoutePath.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

using game::RoutePath;

const RoutePath kThereAndBack({{0, 0, 0}, {20, 0, 0}, {20, 0, 4}, {0, 0, 4}});

TEST(RoutePathTest, lengths_points_and_headings_along_the_legs) {
  EXPECT_FLOAT_EQ(kThereAndBack.length(), 44.0f);
  const struct {
    float s;
    glm::vec3 point, heading;
  } cases[] = {
      {-5.0f, {0, 0, 0}, {1, 0, 0}},  // before the start: the start
      {0.0f, {0, 0, 0}, {1, 0, 0}},   {10.0f, {10, 0, 0}, {1, 0, 0}},
      {20.0f, {20, 0, 0}, {0, 0, 1}},  // a corner belongs to the leg it starts
      {22.0f, {20, 0, 2}, {0, 0, 1}}, {30.0f, {14, 0, 4}, {-1, 0, 0}},
      {44.0f, {0, 0, 4}, {-1, 0, 0}}, {60.0f, {0, 0, 4}, {-1, 0, 0}},  // past the end: the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_LT(glm::distance(kThereAndBack.pointAt(c.s), c.point), 1e-4f);
    EXPECT_LT(glm::distance(kThereAndBack.directionAt(c.s), c.heading), 1e-4f);
  }
}

TEST(RoutePathTest, a_point_is_placed_on_the_leg_it_is_driving_near_where_it_was) {
  const struct {
    const char* what;
    glm::vec3 p;
    float from, window, want;
  } cases[] = {
      {"beside the way out", {5, 0, 1.5f}, 0, 1e9f, 5},
      {"nearer the way back, searched everywhere", {5, 0, 2.5f}, 0, 1e9f, 39},
      {"nearer the way back, but driving out", {5, 0, 2.5f}, 0, 10, 5},
      {"driving back", {5, 0, 2.5f}, 30, 10, 39},
      {"across the turn", {23, 0, 2}, 15, 10, 22},
      {"behind the start", {-3, 0, 0}, 0, 10, 0},
      {"past the end", {-3, 0, 4}, 40, 10, 44},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(kThereAndBack.project(c.p, c.from, c.window), c.want, 1e-3f) << c.what;
}

TEST(RoutePathTest, the_rest_of_the_route_starts_at_the_point_and_keeps_the_later_corners) {
  const struct {
    float s;
    std::vector<glm::vec3> want;
  } cases[] = {
      {0.0f, {{0, 0, 0}, {20, 0, 0}, {20, 0, 4}, {0, 0, 4}}},
      {10.0f, {{10, 0, 0}, {20, 0, 0}, {20, 0, 4}, {0, 0, 4}}},
      {20.0f, {{20, 0, 0}, {20, 0, 4}, {0, 0, 4}}},
      {30.0f, {{14, 0, 4}, {0, 0, 4}}},
      {44.0f, {{0, 0, 4}, {0, 0, 4}}},  // there: a route of no length, still a line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    const std::vector<glm::vec3> got = kThereAndBack.from(c.s);
    ASSERT_EQ(got.size(), c.want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_LT(glm::distance(got[i], c.want[i]), 1e-4f) << i;
  }
  EXPECT_TRUE(RoutePath({{1, 0, 1}}).empty());
  EXPECT_TRUE(RoutePath().from(3).empty());
}

}  // namespace
