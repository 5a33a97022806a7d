/*
 * Runs agents over a navigation mesh made from box colliders and checks the routes, the waiting
 * and the log lines. A test lays out the yard, places an agent, gives it a destination and then
 * advances frames, during which the mesh is built and the agent moves. Without a mesh an agent
 * stays where it is. Building in the background is a static switch shared by the tests, so the one
 * that turns it on turns it off again.
 */
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// A 40 x 40 yard with a wall across the middle: 4 wide in x, 16 long in z.
class NavAgentTest : public sctest::TestWorld {
protected:
  // With walkable false the same colliders are there but nothing carries a NavSurface, so no mesh
  // can be made.
  void yard(bool walkable = true) {
    sc::GameObject& g = world.createObject("Yard");
    g.transform().setPosition({0, -0.5f, 0});
    g.addComponent<sc::BoxCollider>().size = {40, 1, 40};
    if (walkable) g.addComponent<sc::NavSurface>();
    sc::GameObject& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 1, 0});
    wall.addComponent<sc::BoxCollider>().size = {4, 2, 16};
  }
  sc::NavAgent& agent(glm::vec3 at, float speed = 3.5f) {
    sc::GameObject& o = world.createObject("Car");
    o.transform().setPosition(at);
    auto& a = o.addComponent<sc::NavAgent>();
    a.speed = speed;
    return a;
  }
  // The wall reaches 2 from the middle in x and 8 in z. Testing 0.1 inside its faces keeps an
  // agent that brushes along them from counting as inside.
  static bool insideWall(glm::vec3 p) { return std::abs(p.x) < 1.9f && std::abs(p.z) < 7.9f; }
  sc::NavMeshSystem& nav() { return world.system<sc::NavMeshSystem>(); }
};

TEST_F(NavAgentTest, an_agent_reaches_its_destination_around_an_obstacle) {
  yard();
  sc::NavAgent& car = agent({-8, 0, 0});
  car.setDestination({8, 0, 0});
  float widest = 0;
  bool crossed = false;
  // The 750 frames are 15 seconds, enough for about 52 units at the default speed of 3.5, while
  // the way round the wall is about 24.
  for (int i = 0; i < 750 && !car.hasArrived(); ++i) {
    frames(1);
    const glm::vec3 p = car.transform().position();
    widest = std::max(widest, std::abs(p.z));
    crossed = crossed || insideWall(p);
  }
  EXPECT_TRUE(nav().ready());
  EXPECT_TRUE(car.hasArrived());
  EXPECT_NEAR(car.transform().position().x, 8, 0.15f);
  EXPECT_NEAR(car.transform().position().z, 0, 0.15f);
  EXPECT_FALSE(crossed);
  // The wall ends at z = 8 on both sides, so passing 8 proves the detour. The absolute value
  // accepts either end.
  EXPECT_GT(widest, 8.0f);  // it went round the end of the wall
  EXPECT_EQ(car.remainingDistance(), 0.0f);
  // It faces the way it last drove: towards -z, back to the middle, then +x.
  EXPECT_GT(car.transform().forward().x, 0.3f);
}

TEST_F(NavAgentTest, a_path_query_goes_round_the_obstacle) {
  yard();
  frames(1);
  std::vector<glm::vec3> corners;
  ASSERT_TRUE(nav().findPath({-8, 0, 0}, {8, 0, 0}, corners));
  // A straight path has two corners, so a third means at least one turn.
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().x, -8, 0.1f);
  EXPECT_NEAR(corners.back().x, 8, 0.1f);
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i)
    length += glm::length(corners[i] - corners[i - 1]);
  // The estimate goes from the start to a point 0.5 past the wall's end and on to the goal: 2 *
  // sqrt(64 + 72.25) is about 23.3, less 1 for tolerance. The straight line would be 16.
  EXPECT_GT(length, 2 * std::sqrt(8.0f * 8.0f + 8.5f * 8.5f) - 1.0f);
  EXPECT_FALSE(nav().findPath({-8, 0, 0}, {80, 0, 0}, corners));  // far off the mesh
}

// Built on a worker thread, the mesh arrives some frames later; until then agents wait and path
// queries fail, and the mesh that arrives is the one a build at once makes.
TEST_F(NavAgentTest, a_background_build_lets_frames_run_and_then_drives_the_same) {
  yard();
  frames(1);
  // The first frame builds the mesh at once, and its polygon count is what the background build is
  // compared with later.
  const int polygons = nav().polygonCount();
  ASSERT_GT(polygons, 0);
  sc::NavAgent& car = agent({-8, 0, 0});
  car.setDestination({8, 0, 0});
  sc::NavMeshSystem::setBuildInBackground(true);
  // The mesh from the first frame is still in use, so the system is told that its surfaces changed
  // to make it build again.
  nav().surfacesChanged();
  nav().beginFrame();  // starts the build and returns; only a later frame takes its mesh
  const bool waitedAtFirst = nav().building() && !nav().ready();
  std::vector<glm::vec3> corners;
  // A ready mesh counts as a failure too, and it skips the query, which would then say nothing
  // about the waiting time.
  const bool pathWhileBuilding = nav().ready() || nav().findPath({-8, 0, 0}, {8, 0, 0}, corners);
  int waited = 0;
  // Each round sleeps for a millisecond to give the worker time and runs a frame to take over a
  // finished mesh. The limit of 2000 keeps a build that never ends from hanging the test.
  while (nav().building() && waited < 2000) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frames(1);
    ++waited;
  }
  // The results above were kept in variables so that the switch is off again before any check. A
  // failing ASSERT leaves the test at once and would leave it on for the others.
  sc::NavMeshSystem::setBuildInBackground(false);
  EXPECT_TRUE(waitedAtFirst);
  EXPECT_FALSE(pathWhileBuilding);
  ASSERT_TRUE(nav().ready());
  EXPECT_EQ(nav().polygonCount(), polygons);
  for (int i = 0; i < 750 && !car.hasArrived(); ++i) frames(1);
  EXPECT_TRUE(car.hasArrived());
}

TEST_F(NavAgentTest, a_negative_speed_holds_the_agent_and_keeps_its_value) {
  yard();
  // At z = -15 the way to x = 8 runs straight past the end of the wall, so the speed alone decides
  // how far the agent gets.
  sc::NavAgent& car = agent({-8, 0, -15}, -0.05f);
  car.setDestination({8, 0, -15});
  frames(100);
  EXPECT_NEAR(car.transform().position().x, -8, 0.01f);
  EXPECT_EQ(car.speed, -0.05f);
  car.speed = 4;
  frames(100);
  // Two seconds at speed 4 give 8 units at most. Getting from -8 past -2 takes 6, which leaves
  // room to speed up.
  EXPECT_GT(car.transform().position().x, -2.0f);
}

TEST_F(NavAgentTest, agents_stand_still_while_the_time_scale_is_zero) {
  yard();
  sc::NavAgent& car = agent({-8, 0, -15});
  car.setDestination({8, 0, -15});
  frames(10);
  const glm::vec3 at = car.transform().position();
  world.clock().setTimeScale(0);
  frames(50);
  EXPECT_EQ(car.transform().position(), at);
}

TEST_F(NavAgentTest, moving_the_transform_puts_the_agent_down_there) {
  yard();
  sc::NavAgent& car = agent({-8, 0, -15});
  car.setDestination({8, 0, -15});
  frames(20);
  car.transform().setPosition({6, 0, -12});
  frames(1);
  // One frame later the agent must still be near the new place. If the navigation kept its own old
  // position, it would pull the transform back there.
  EXPECT_NEAR(car.transform().position().x, 6, 0.2f);
  frames(100);
  // The destination outlives the move: from (6, -12) to (8, -15) is about 3.6 units, well within 2
  // seconds at 3.5.
  EXPECT_TRUE(car.hasArrived());
}

TEST_F(NavAgentTest, without_walkable_ground_agents_wait_and_one_line_says_why) {
  yard(false);
  sc::NavAgent& car = agent({-8, 0, 0});
  car.setDestination({8, 0, 0});
  frames(20);
  EXPECT_FALSE(nav().ready());
  EXPECT_EQ(car.transform().position(), glm::vec3(-8, 0, 0));
  // The whole log is compared, so 20 frames of waiting may add this line once and nothing else.
  EXPECT_EQ(logLines(),
            std::vector<std::string>{
                "nav: no navigation mesh: nothing is marked walkable; agents stay where they are"});
}

TEST_F(NavAgentTest, an_unreachable_destination_is_reported_once_and_the_agent_stops) {
  yard();
  sc::NavAgent& car = agent({-8, 0, -15});
  car.setDestination({8, 0, -15});
  // The agent is under way to a place it can reach, so the test also covers giving up a route it
  // is already driving.
  frames(20);
  for (int i = 0; i < 30; ++i) {
    car.setDestination({100, 0, 0});  // set every frame, as a route follower does
    frames(1);
  }
  EXPECT_EQ(logLines(), std::vector<std::string>{
                            "nav: the destination of agent \"Car\" is off the navigation mesh"});
  // The place is noted after the 30 frames with the bad destination, so the agent has had time to
  // come to rest.
  const float x = car.transform().position().x;
  frames(30);
  EXPECT_NEAR(car.transform().position().x, x, 0.05f);
}

}  // namespace
