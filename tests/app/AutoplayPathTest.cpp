#include "app/AutoplayPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Ten metres north, then ten east: one right-angle corner at 10 m along.
app::AutoplayPath ell() { return app::AutoplayPath({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}); }

void expectNear(glm::vec2 got, glm::vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
}

TEST(AutoplayPath, points_along_the_path_are_measured_from_its_start_and_held_at_its_ends) {
  const app::AutoplayPath path = ell();
  EXPECT_FLOAT_EQ(path.length(), 20.0f);
  struct Case {
    float s;
    glm::vec2 point;
  } cases[] = {
      {-1, {0, 0}},  {0, {0, 0}},    {5, {0, 5}},    {10, {0, 10}},
      {15, {5, 10}}, {20, {10, 10}}, {25, {10, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.s);
    expectNear(path.pointAt(k.s), k.point);
  }
}

TEST(AutoplayPath, a_position_is_placed_at_the_nearest_point_of_the_path) {
  const app::AutoplayPath path = ell();
  struct Case {
    const char* name;
    glm::vec2 p;
    float along;
  } cases[] = {
      {"beside_the_first_street", {0.5f, 3}, 3},
      {"behind_the_start", {-2, -2}, 0},
      {"beside_the_second_street", {4, 11}, 14},
      {"beyond_the_end", {20, 10}, 20},
      {"near_the_corner_the_nearer_street_wins", {1, 9.5f}, 11},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(path.along(k.p), k.along, 1e-4f);
  }
}

TEST(AutoplayPath, the_look_ahead_point_follows_the_path_round_a_corner_instead_of_cutting_it) {
  const app::AutoplayPath path = ell();
  struct Case {
    const char* name;
    glm::vec2 car;
    float lookAhead;
    glm::vec2 aim;
  } cases[] = {
      {"on_the_straight", {0.3f, 2}, 5, {0, 7}},
      {"approaching_the_corner_aims_round_it", {0.3f, 7}, 5, {2, 10}},
      {"off_to_one_side_aims_back_at_the_path", {-1.5f, 4}, 3, {0, 7}},
      {"near_the_end_aims_at_the_end", {8, 10.4f}, 6, {10, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    expectNear(path.pointAt(path.along(k.car) + k.lookAhead), k.aim);
  }
}

TEST(AutoplayPath, directions_and_turns_are_read_from_the_segments_around_a_point) {
  const app::AutoplayPath path = ell();
  struct Dir {
    float s;
    glm::vec2 dir;
  } dirs[] = {{-5, {0, 1}}, {0, {0, 1}}, {9.9f, {0, 1}}, {10, {1, 0}}, {25, {1, 0}}};
  for (const Dir& k : dirs) {
    SCOPED_TRACE(k.s);
    expectNear(path.directionAt(k.s), k.dir);
  }
  EXPECT_NEAR(path.turnAt(10, 4), 90.0f, 1e-3f);
  EXPECT_NEAR(path.turnAt(3, 4), 0.0f, 1e-3f);
  EXPECT_NEAR(path.sharpestTurn(0, 20), 90.0f, 1e-3f);
  EXPECT_NEAR(path.sharpestTurn(0, 9), 0.0f, 1e-3f);    // the corner is further on
  EXPECT_NEAR(path.sharpestTurn(11, 20), 0.0f, 1e-3f);  // and behind from here
  // Two half-turns a metre and a half apart make one right angle.
  const app::AutoplayPath split({{0, 0, 0}, {0, 0, 10}, {1.06f, 0, 11.06f}, {11, 0, 11.06f}});
  EXPECT_NEAR(split.turnAt(10, 4), 90.0f, 0.5f);
  EXPECT_NEAR(app::AutoplayPath({{0, 0, 0}, {0, 0, 10}}).turnAt(5, 4), 0.0f, 1e-3f);
}

TEST(AutoplayPath, corners_are_moved_wide_of_the_turn_where_the_road_allows) {
  const glm::vec2 away = glm::normalize(glm::vec2(-1, 1));  // out of a right turn north to east
  struct Case {
    const char* name;
    std::function<bool(glm::vec2)> onRoad;
    glm::vec2 corner;
  } cases[] = {
      {"room_for_all_of_it", [](glm::vec2) { return true; }, glm::vec2(0, 10) + away * 2.0f},
      {"room_for_half", [](glm::vec2 p) { return p.y < 11.0f; }, glm::vec2(0, 10) + away * 1.0f},
      {"no_room", [](glm::vec2) { return false; }, {0, 10}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const app::AutoplayPath wide = ell().widened(2.0f, 15.0f, k.onRoad);
    ASSERT_EQ(wide.points().size(), 3u);
    expectNear(wide.points()[0], {0, 0});
    expectNear(wide.points()[1], k.corner);
    expectNear(wide.points()[2], {10, 10});
  }
  // A bend gentler than the threshold stays where it is.
  const app::AutoplayPath bend({{0, 0, 0}, {0, 0, 10}, {1, 0, 20}});
  expectNear(bend.widened(2.0f, 15.0f, [](glm::vec2) { return true; }).points()[1], {0, 10});
}

TEST(AutoplayPath, sharper_turns_are_taken_slower) {
  struct Case {
    float turn;
    float low, high;  // km/h
  } cases[] = {
      {0, 90, 1e9f},                 // straight on: no limit below top speed
      {10, 45, 1e9f},                // a bend: faster than town cruising
      {45, 20, 32},   {90, 12, 20},  // a street corner
      {180, 5, 10},                  // back on itself: a crawl, never a stop
  };
  float previous = 1e9f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.turn);
    const float v = app::AutoplayPath::cornerSpeed(k.turn);
    EXPECT_GE(v, k.low);
    EXPECT_LE(v, k.high);
    EXPECT_LE(v, previous);
    previous = v;
  }
}

TEST(AutoplayPath, braking_speed_is_what_stops_or_slows_in_the_distance_left) {
  struct Case {
    float distance, decel, end, speed;  // m, m/s^2, km/h, km/h
  } cases[] = {
      {0, 3, 0, 0},     // at the stop: stopped
      {10, 5, 0, 36},   // 10 m/s stops in 10 m at 5 m/s^2
      {0, 5, 36, 36},   // at the corner: its own speed
      {-3, 5, 18, 18},  // past it: still its own speed
      {15, 0, 20, 20},  // no braking: no faster than the end
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.distance);
    EXPECT_NEAR(app::AutoplayPath::brakingSpeed(k.distance, k.decel, k.end), k.speed, 1e-3f);
  }
}

TEST(AutoplayPath, the_corner_limit_brakes_ahead_of_a_corner_and_holds_through_it) {
  const app::AutoplayPath path = ell();
  const float corner = app::AutoplayPath::cornerSpeed(90);
  struct Case {
    const char* name;
    float s, range;
    float speed;  // km/h; 0: no limit
  } cases[] = {
      {"ten_metres_before", 0, 30, app::AutoplayPath::brakingSpeed(10, 3, corner)},
      {"corner_beyond_the_range", 0, 5, 0},
      {"at_the_corner", 10, 30, corner},
      {"just_round_it", 13, 30, corner},
      {"well_past_it", 15, 30, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const float limit = path.cornerLimit(k.s, k.range, 3);
    if (k.speed == 0)
      EXPECT_GT(limit, 200.0f);
    else
      EXPECT_NEAR(limit, k.speed, 1e-3f);
  }
  EXPECT_GT(app::AutoplayPath({{0, 0, 0}, {0, 0, 50}}).cornerLimit(0, 100, 3), 200.0f);
}

}  // namespace
