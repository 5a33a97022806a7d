/*
 * Walks an object along a small square path and checks the order of points, the speed, the facing
 * and the end binding. The fixture builds one officer whose follower calls an EndCounter on the
 * same object when a path ends. Tests change the follower's public fields first and then call
 * StartMoving, which picks the first point. After that walk() or frames() advances the world, and
 * the tests read the index, the position and the count.
 */
#include "platform/motion/PathFollower.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

// Counts how often the path's end binding runs.
class EndCounter : public sc::Component {
public:
  // The binding finds the method by this registered string, so it has to match the name used in
  // the fixture's onEnd.
  static void describe(sc::TypeBuilder<EndCounter>& t) { t.op("Reached", &EndCounter::Reached); }
  void Reached() { ++count; }
  int count = 0;
};
SC_REGISTER_COMPONENT(EndCounter)

// An officer on a square path of four points, 4 units a side, walking 2 units per second.
class PathFollowerTest : public sctest::TestWorld {
protected:
  PathFollowerTest()
      : officer(world.createObject("Officer")), follower(officer.addComponent<sc::PathFollower>()) {
    follower.points = {{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}};
    // The facing checks allow an error of 1e-4 shortly after a corner, so the fixture sets the
    // turn speed to 0 rather than leaving a gradual turn to wait for.
    follower.turnSpeed = 0;
    auto& counter = officer.addComponent<EndCounter>();
    // The binding holds a handle to the counter and an operation name, with an empty argument
    // list, so Reached runs without arguments.
    follower.onEnd = sc::Binding{counter.handle(), "Reached", {}};
  }
  // Runs until the follower stops (or time runs out) and lists the points it passed through.
  std::vector<int> walk(double seconds = 20) {
    std::vector<int> seen;
    // The world runs 50 frames a second, so the default of 20 seconds allows 1000 frames. The
    // limit is what ends the walk on a looping path, where moving stays true.
    for (int i = 0; i < seconds * 50 && follower.moving; ++i) {
      // The index is noted before the frame runs and a repeat of the last one is skipped, so many
      // frames spent on the way to one point give one entry.
      if (seen.empty() || seen.back() != follower.currentIndex)
        seen.push_back(follower.currentIndex);
      frames(1);
    }
    return seen;
  }
  int ends() { return officer.getComponent<EndCounter>()->count; }

  sc::GameObject& officer;
  sc::PathFollower& follower;
};

TEST_F(PathFollowerTest, start_index_and_direction_choose_the_way_along_the_path) {
  struct Case {
    const char* name;
    glm::vec3 from;
    int start;
    bool reverse;
    std::vector<int> visits;
    glm::vec3 end;
  } cases[] = {
      {"forward_from_the_first", {0, 0, 0}, 0, false, {0, 1, 2, 3}, {4, 0, 0}},
      {"reversed_from_the_last", {4, 0, 0}, 3, true, {3, 2, 1, 0}, {0, 0, 0}},
      {"minus_one_forward_is_the_first", {1, 0, 1}, -1, false, {0, 1, 2, 3}, {4, 0, 0}},
      {"minus_one_reversed_is_the_last", {1, 0, 1}, -1, true, {3, 2, 1, 0}, {0, 0, 0}},
      {"reversed_from_the_middle", {4, 0, 4}, 1, true, {1, 0}, {0, 0, 0}},
      {"past_the_end_is_the_last", {0, 0, 0}, 9, false, {3}, {4, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases share one officer, so the place, start index and direction are set again before
    // each start.
    officer.transform().setPosition(k.from);
    follower.startIndex = k.start;
    follower.reverse = k.reverse;
    // The counter keeps running across the cases, so the difference shows that this walk ended
    // exactly once.
    const int endsBefore = ends();
    follower.StartMoving();
    EXPECT_EQ(walk(), k.visits);
    EXPECT_FALSE(follower.moving);
    EXPECT_EQ(follower.currentPoint(), k.visits.back());
    EXPECT_LT(glm::length(officer.transform().position() - k.end), 1e-4f);
    EXPECT_EQ(ends() - endsBefore, 1);
  }
}

TEST_F(PathFollowerTest, it_walks_at_its_speed_and_faces_where_it_goes) {
  follower.StartMoving();
  runFor(1.0);
  EXPECT_NEAR(officer.transform().position().z, 2.0f, 1e-3f);
  EXPECT_NEAR(officer.transform().forward().z, 1.0f, 1e-4f);
  // In 2.5 seconds the officer covers 5 units: 4 up the first side and 1 along the second.
  runFor(1.5);  // round the corner at (0, 0, 4), then 1 unit along +x
  EXPECT_NEAR(officer.transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(officer.transform().forward().x, 1.0f, 1e-4f);
  EXPECT_EQ(follower.currentIndex, 2);
}

TEST_F(PathFollowerTest, a_looping_path_goes_round_again_without_ending) {
  follower.loop = true;
  follower.StartMoving();
  // The 9 seconds cover 18 units. The closing side from point 3 back to point 0 is part of the 16,
  // so the last 2 units lead towards point 1 again and the list ends in 0, 1.
  std::vector<int> seen = walk(9);  // 16 units of path take 8 seconds
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  EXPECT_TRUE(follower.moving);
  EXPECT_EQ(ends(), 0);
}

TEST_F(PathFollowerTest, the_children_of_a_path_object_are_its_points) {
  sc::GameObject& path = world.createObject("Path");
  path.transform().setPosition({10, 0, 0});
  for (float z : {0.0f, 3.0f})
    world.createObject("P", &path).transform().setLocalPosition({0, 0, z});
  // The fixture's square is still in points, so this also shows that the path object takes
  // precedence over it. The children lie at (10, 0, 0) and (10, 0, 3) in the world.
  follower.pathRoot = &path;
  follower.StartMoving();
  EXPECT_EQ(walk(), (std::vector<int>{0, 1}));
  EXPECT_LT(glm::length(officer.transform().position() - glm::vec3(10, 0, 3)), 1e-4f);
}

TEST_F(PathFollowerTest, it_stands_still_while_disabled_or_while_time_is_frozen) {
  follower.StartMoving();
  // Ten frames are 0.2 seconds, or 0.4 units, which leaves the officer in the middle of a side and
  // still moving when it is disabled.
  frames(10);
  const glm::vec3 at = officer.transform().position();
  follower.setEnabled(false);
  frames(10);
  EXPECT_EQ(officer.transform().position(), at);
  follower.setEnabled(true);
  world.clock().setTimeScale(0);
  frames(10);
  EXPECT_EQ(officer.transform().position(), at);
  world.clock().setTimeScale(1);
  frames(10);
  // The walk resumes without a second StartMoving, so neither pause may clear the moving state.
  EXPECT_GT(officer.transform().position().z, at.z);
}

TEST_F(PathFollowerTest, an_empty_path_is_reported_and_nothing_moves) {
  follower.points.clear();
  follower.StartMoving();
  frames(5);
  EXPECT_FALSE(follower.moving);
  EXPECT_EQ(officer.transform().position(), glm::vec3(0.0f));
  EXPECT_TRUE(logged("PathFollower: \"Officer\" has no path points"));
}

}  // namespace
