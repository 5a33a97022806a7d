/*
 * Follows an officer along a path: walking out, sitting, turning back after a short delay and
 * walking again. The tests call the officer's operations directly and read the outcome from the
 * path follower, the log and the fade, road and start objects. The stored level picks which road
 * is swapped for its start object. The delayed turn runs on scaled time, so tests must step frames
 * to see it.
 */
#include "RescueRig.h"
#include "platform/motion/PathFollower.h"
#include "platform/scene/World.h"
#include "world/policeRescuecontroller.h"

#include <algorithm>
#include <string>

namespace {

class policeRescuecontrollerTest : public wtest::RescueRig {
protected:
  // Gives up after 500 frames. A failed ASSERT here leaves only this helper, not the calling test.
  void walkTo(int point) {
    for (int i = 0; i < 500 && follower->currentPoint() != point; ++i) frames(1);
    ASSERT_EQ(follower->currentPoint(), point);
  }
  // Index of line in the log, or -1.
  long at(const std::string& line) const {
    auto it = std::find(logLines().begin(), logLines().end(), line);
    return it == logLines().end() ? -1 : it - logLines().begin();
  }
};

TEST_F(policeRescuecontrollerTest, enabling_the_officer_starts_the_walk_forwards) {
  setUp(3);
  EXPECT_EQ(game::policeRescuecontroller::instance.get(), officer);
  EXPECT_TRUE(follower->moving);
  EXPECT_FALSE(follower->reverse);
  runFor(2.5);  // 5 units at 2 a second, from x = -2
  EXPECT_NEAR(officer->transform().position().x, 3.0f, 0.1f);
}

TEST_F(policeRescuecontrollerTest, sitting_turns_the_officer_back_from_the_point_before) {
  setUp(3);
  walkTo(3);
  // Sitting at point 3 gives start index 3 - 1 = 2. The direction flips within the call, while the
  // turn itself is logged only after the delay.
  officer->SitNow();
  EXPECT_EQ(count("SitNow"), 1);
  EXPECT_TRUE(follower->reverse);
  EXPECT_EQ(count("Reverse"), 0);

  runFor(0.52);
  EXPECT_EQ(count("Reverse"), 1);
  EXPECT_EQ(follower->startIndex, 2);
  EXPECT_EQ(follower->currentPoint(), 2);
  EXPECT_TRUE(active("OfficerFade"));
  EXPECT_TRUE(active("Start1"));  // the first start object, whatever the level
  const float x = officer->transform().position().x;
  runFor(1.0);
  EXPECT_LT(officer->transform().position().x, x);  // walking back
  EXPECT_FALSE(active("OfficerFade"));
}

TEST_F(policeRescuecontrollerTest, the_turn_back_waits_while_time_is_frozen) {
  setUp(3);
  walkTo(2);
  sc::Time::setTimeScale(0);
  officer->SitNow();
  // Far longer than the 0.52 s that suffices for the turn once time runs again, so a delay
  // counting frozen time would show up here.
  runFor(2);
  EXPECT_EQ(count("Reverse"), 0);
  EXPECT_FALSE(active("OfficerFade"));
  sc::Time::setTimeScale(1);
  runFor(0.52);
  EXPECT_EQ(count("Reverse"), 1);
}

TEST_F(policeRescuecontrollerTest, walking_again_before_any_sit_starts_from_index_minus_one) {
  setUp(3);
  // Disabled first, so the later check proves that walkNow enables it.
  follower->setEnabled(false);
  officer->walkNow();
  EXPECT_TRUE(follower->enabled());
  EXPECT_EQ(follower->startIndex, -1);
  EXPECT_TRUE(follower->reverse);
  EXPECT_EQ(follower->currentPoint(), 4);  // -1 in reverse: the last point
  EXPECT_TRUE(follower->moving);
}

TEST_F(policeRescuecontrollerTest, walking_again_after_a_sit_starts_from_the_point_before_it) {
  setUp(3);
  walkTo(3);
  officer->SitNow();
  // No frame runs after SitNow, so the delayed turn has not happened yet and the index must come
  // from the sit itself.
  officer->walkNow();
  EXPECT_EQ(follower->startIndex, 2);
  EXPECT_EQ(follower->currentPoint(), 2);
}

struct LevelCase {
  int levelno;
  int entry;  // 1-based entry of roadpa and starturpa swapped; 0: none (one line logged)
};

class WalkLevelTable : public policeRescuecontrollerTest,
                       public testing::WithParamInterface<LevelCase> {};

TEST_P(WalkLevelTable, walking_again_swaps_the_levels_road_for_its_start) {
  const LevelCase c = GetParam();
  setUp(c.levelno);
  officer->walkNow();
  // With entry 0 no i matches, so the loop expects all three starts hidden and all three roads
  // still shown.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(active("Start" + std::to_string(i)), i == c.entry) << i;
    EXPECT_EQ(active("Road" + std::to_string(i)), i != c.entry) << i;
  }
  const std::string stored = std::to_string(c.levelno);
  EXPECT_EQ(count("policeRescuecontroller: stored \"levelno\" " + stored +
                  " has no entry in starturpa (3 entries); step skipped"),
            c.entry ? 0 : 1);
  EXPECT_TRUE(follower->moving);  // the walk itself does not depend on the level
}

// Levels 1 and 3 are the ends of the three entries; 0 and 4 lie just outside and leave one log
// line each.
INSTANTIATE_TEST_SUITE_P(Levels, WalkLevelTable,
                         testing::Values(LevelCase{1, 1}, LevelCase{3, 3}, LevelCase{0, 0},
                                         LevelCase{4, 0}));

TEST_F(policeRescuecontrollerTest, move_now_acts_only_when_active_now_is_set) {
  for (const bool activeNow : {false, true}) {
    SCOPED_TRACE(activeNow ? "ActiveNow set" : "ActiveNow clear");
    sc::Log::clear();
    // Builds the scene in the first pass only; the second reuses the same officer.
    if (!officer) setUp(3);
    // Enabling the officer already started the walk, so it is stopped here; otherwise moving would
    // be true whatever MoveNow did.
    follower->Stop();
    officer->ActiveNow = activeNow;
    officer->MoveNow(false);
    EXPECT_EQ(follower->moving, activeNow);
    EXPECT_EQ(count("MoveNow"), activeNow ? 1 : 0);
    EXPECT_EQ(count("IF  Work"), activeNow ? 1 : 0);
    if (activeNow) {
      // Indices are positions in the log, so this requires the two lines to be adjacent and in
      // this order.
      EXPECT_EQ(at("IF  Work"), at("MoveNow") + 1);
    }
  }
}

}  // namespace
