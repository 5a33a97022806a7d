/*
 * Steps a walker along lists of waypoints and checks its position, its facing and num, the index
 * of the waypoint it is heading for. A frame either walks towards that waypoint or, within MinDist
 * of it, moves num on. Go, Rand and the time scale each hold back part of this, and a num without
 * a usable waypoint leaves the walker standing.
 */
#include "ambient/WayPointAI.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <vector>

namespace {

using game::WayPointAI;

class WayPointAITest : public sctest::TestWorld {
protected:
  // A walker at the origin facing +Z, with waypoints at the given places.
  WayPointAI& walker(const std::vector<glm::vec3>& points, float speed = 10.0f,
                     float minDist = 0.5f) {
    auto& w = world.createObject("walker").addComponent<WayPointAI>();
    for (std::size_t i = 0; i < points.size(); ++i) {
      sc::GameObject& p = world.createObject("wp" + std::to_string(i));
      p.transform().setPosition(points[i]);
      w.WayPoints.emplace_back(&p);
    }
    w.Speed = speed;
    w.MinDist = minDist;
    return w;
  }
};

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(WayPointAITest, three_waypoints_are_visited_in_a_loop) {
  WayPointAI& w = walker({{0, 0, 5}, {5, 0, 5}, {5, 0, 0}});
  std::vector<int> targets{w.num};
  // 12 s at 10 units a second cover about 120 units and a lap is at most about 17, so eight
  // recorded targets are reached with plenty to spare.
  for (int i = 0; i < 600; ++i) {
    world.step(0.02);
    if (w.num != targets.back()) targets.push_back(w.num);
  }
  ASSERT_GE(targets.size(), 8u);
  for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i], static_cast<int>(i % 3));
}

TEST_F(WayPointAITest, it_walks_at_speed_facing_the_waypoint) {
  WayPointAI& w = walker({{6, 0, 8}}, 5.0f);
  // The waypoint is 10 away, so the heading is (0.6, 0, 0.8); 0.2 s at speed 5 is one unit along
  // it.
  frames(10);
  expectNear(w.transform().forward(), {0.6f, 0, 0.8f});
  expectNear(w.transform().position(), glm::vec3(0.6f, 0, 0.8f) * 5.0f * 0.2f);
}

TEST_F(WayPointAITest, with_rand_set_it_stays_at_the_first_waypoint_it_reaches) {
  WayPointAI& w = walker({{0, 0, 3}, {4, 0, 3}});
  w.Rand = true;
  frames(100);
  const glm::vec3 there = w.transform().position();
  EXPECT_LE(glm::distance(there, glm::vec3(0, 0, 3)), 0.5f);
  frames(50);
  EXPECT_EQ(w.num, 0);
  expectNear(w.transform().position(), there);
}

TEST_F(WayPointAITest, a_higher_waypoint_tilts_the_walker_and_it_rises) {
  WayPointAI& w = walker({{0, 1, 4}}, 2.0f);
  world.step(0.02);
  // The full tilt is there after one step: the slope's y is 1/sqrt(17), about 0.24.
  EXPECT_GT(w.transform().forward().y, 0.2f);
  EXPECT_GT(w.transform().position().y, 0.0f);
}

TEST_F(WayPointAITest, arriving_only_moves_on_the_target_and_walking_starts_the_frame_after) {
  // The first waypoint is 0.3 away, inside the 0.5 MinDist, so the first step only changes num.
  // The second walks 10 * 0.02 = 0.2 towards the other one.
  WayPointAI& w = walker({{0, 0, 0.3f}, {0, 0, -5}});
  world.step(0.02);
  EXPECT_EQ(w.num, 1);
  expectNear(w.transform().position(), {0, 0, 0});
  world.step(0.02);
  expectNear(w.transform().position(), {0, 0, -0.2f});
}

TEST_F(WayPointAITest, a_frozen_game_turns_the_walker_but_does_not_move_it) {
  WayPointAI& w = walker({{5, 0, 0}});
  world.clock().setTimeScale(0);
  frames(5);
  // Turning does not depend on elapsed time, so it completes even at time scale 0.
  expectNear(w.transform().forward(), {1, 0, 0});
  expectNear(w.transform().position(), {0, 0, 0});
}

TEST_F(WayPointAITest, clearing_go_freezes_the_walker_and_setting_it_resumes) {
  WayPointAI& w = walker({{0, 0, 5}, {5, 0, 5}});
  frames(5);
  const glm::vec3 here = w.transform().position();
  w.Go = false;
  frames(20);
  expectNear(w.transform().position(), here);
  EXPECT_EQ(w.num, 0);
  w.Go = true;
  world.step(0.02);
  EXPECT_GT(w.transform().position().z, here.z);
}

TEST_F(WayPointAITest, with_no_current_waypoint_it_stands_still_and_says_so_once) {
  struct Case {
    const char* what;
    int count;
    int num;
    bool removeFirst;
  } cases[] = {{"empty list", 0, 0, false},
               {"num past the end", 2, 2, false},
               {"negative num", 2, -1, false},
               {"removed waypoint", 2, 0, true}};
  for (const Case& c : cases) {
    sc::Log::clear();
    std::vector<glm::vec3> points(c.count, glm::vec3(0, 0, 5));
    WayPointAI& w = walker(points);
    w.num = c.num;
    if (c.removeFirst) {
      // The list keeps its entry, so num 0 is still in range but its object is gone.
      world.destroy(*w.WayPoints[0]);
      world.flushDestroyed();
    }
    frames(5);
    // A direct call after five frames must not add a second line either.
    w.Move();
    expectNear(w.transform().position(), {0, 0, 0});
    EXPECT_EQ(w.num, c.num) << c.what;
    ASSERT_EQ(logLines().size(), 1u) << c.what;
    EXPECT_NE(logLines()[0].find("WayPointAI: walker has no waypoint"), std::string::npos);
    world.destroy(w.gameObject());
    world.flushDestroyed();
  }
}

}  // namespace
