/*
 * Checks LevelManager from its first frame to the hand-over of control. That frame takes the level
 * from "levelno", places the robot and truck or the ambulance on their markers and starts a delay
 * in scaled time. When the delay runs out, the staging camera goes off and the joystick or the
 * ambulance comes on. Changes to positions or markers therefore go between build and the first
 * frame. The last test plays a whole level through to its reward.
 */
#include "RobotLevelRig.h"
#include "mission/UIManager.h"
#include "platform/store/Prefs.h"

#include <gmock/gmock.h>

namespace wtest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class LevelManagerTest : public RobotLevelRig {
protected:
  // The object that marks the hand-over differs by kind: the ambulance itself in ambulance levels,
  // the joystick in the others.
  bool handedOver(bool ambulance) { return active(ambulance ? "Ambulance" : "joy"); }
};

struct Staged {
  int level;
  bool ambulance;
  double delay;  // scaled seconds from the first frame
};

TEST_F(LevelManagerTest, each_level_hands_over_after_its_own_delay_and_not_before) {
  const Staged cases[] = {{1, false, 3.0}, {2, false, 3.0}, {3, true, 3.0},  {4, false, 3.5},
                          {5, false, 3.5}, {6, false, 5.8}, {7, false, 5.8}, {8, true, 3.5},
                          {9, false, 3.0}, {10, false, 3.0}};
  for (const Staged& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    world.unloadScene();
    build(c.level);
    frames(1);  // the first frame schedules the hand-over
    // With 0.02 s frames, a delay of 3.0 gives 148 frames (2.96 s) here and five more below (3.06
    // s), so the hand-over has to fall in between.
    runFor(c.delay - 0.05);
    EXPECT_FALSE(handedOver(c.ambulance));
    EXPECT_TRUE(active("StageCam"));
    runFor(0.1);
    EXPECT_TRUE(handedOver(c.ambulance));
    EXPECT_FALSE(active("StageCam"));
    // The other kind of control never comes.
    EXPECT_FALSE(handedOver(!c.ambulance));
    EXPECT_EQ(active("Idle"), !c.ambulance);
    EXPECT_EQ(active("Drvcam"), c.ambulance);
    EXPECT_EQ(active("Drvcanvas"), c.ambulance);
    EXPECT_EQ(active("PauseButton"), c.ambulance);
  }
}

TEST_F(LevelManagerTest,
       robot_levels_place_robot_and_truck_and_ambulance_levels_only_the_ambulance) {
  for (int level : {1, 3, 6, 8}) {
    SCOPED_TRACE("level " + std::to_string(level));
    world.unloadScene();
    build(level);
    const bool ambulance = level == 3 || level == 8;
    const glm::vec3 elsewhere{-9, 0, -9};
    // A spot away from the origin and the truck marker, so a vehicle that was left alone can be
    // told from one that was placed.
    robot().transform().setPosition(elsewhere);
    truck().transform().setPosition(elsewhere);
    frames(1);
    EXPECT_EQ(robot().transform().position(), ambulance ? elsewhere : kRobotMarker);
    EXPECT_EQ(truck().transform().position(), ambulance ? elsewhere : kTruckMarker);
    EXPECT_EQ(obj("Ambulance").transform().position(), ambulance ? kTruckMarker : glm::vec3(0));
    // The robot camera stays as the scene set it in the ambulance levels.
    EXPECT_EQ(active("Robocam"), !ambulance);
  }
}

struct StoredLevel {
  int stored;       // 0: no key
  int storedAfter;  // "levelno" after the first frame
  int shownIndex;   // the levels entry activated, -1 for none
  bool staged;      // a hand-over follows
};

// A stored 15 is written back as 10 and shows levels entry 9; 0 and -3 stay as stored, show no
// entry and start no hand-over.
TEST_F(LevelManagerTest, stored_levels_of_ten_or_more_are_played_as_level_ten) {
  const StoredLevel cases[] = {{1, 1, 0, true},    {9, 9, 8, true},   {10, 10, 9, true},
                               {11, 10, 9, true},  {15, 10, 9, true}, {0, 0, -1, false},
                               {-3, -3, -1, false}};
  for (const StoredLevel& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored));
    world.unloadScene();
    sc::Prefs::setInt("levelno", c.stored);
    build(0);
    frames(1);
    EXPECT_EQ(sc::Prefs::getInt("levelno", -99), c.storedAfter);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(active("Level" + std::to_string(i + 1)), i == c.shownIndex) << "entry " << i;
    // Long enough for the staged cases, levels 1, 9 and 10, which hand over after 3.0 seconds.
    runFor(3.1);
    EXPECT_EQ(active("joy"), c.staged);
    EXPECT_EQ(active("StageCam"), !c.staged);
  }
}

TEST_F(LevelManagerTest, staging_logs_the_level_index_and_the_truck_marker) {
  build(1);
  frames(1);
  EXPECT_TRUE(logged("current level = 0"));
  EXPECT_TRUE(logged("truckpos(6.00, 0.00, 0.00)"));
}

TEST_F(LevelManagerTest, an_unstaged_load_logs_no_truck_marker_and_skips_the_missing_level_entry) {
  build(0);
  frames(1);
  // The logged index is the stored level less one, so 0 gives -1.
  EXPECT_TRUE(logged("current level = -1"));
  EXPECT_THAT(logLines(), Not(Contains(HasSubstr("truckpos"))));
  EXPECT_THAT(logLines(),
              Contains(HasSubstr("LevelManager: stored \"levelno\" 0 has no entry in levels")));
}

TEST_F(LevelManagerTest, the_first_frame_lets_time_run_and_a_pause_then_holds_the_hand_over) {
  build(4);
  sc::Time::setTimeScale(0);
  frames(1);
  EXPECT_EQ(sc::Time::timeScale(), 1.0);
  runFor(2.0);
  sc::Time::setTimeScale(0);
  // Real time passes here but scaled time does not: 2.0 s of the delay have run before the pause
  // and 3.4 by the check after it, still short of level 4's 3.5.
  runFor(10.0);
  EXPECT_FALSE(active("joy"));
  sc::Time::setTimeScale(1);
  runFor(1.4);
  EXPECT_FALSE(active("joy"));
  runFor(0.15);
  EXPECT_TRUE(active("joy"));
}

TEST_F(LevelManagerTest,
       missing_markers_and_camera_skip_their_step_with_a_line_and_the_rest_goes_on) {
  build(1);
  obj("Robotpos").setActive(false);
  // Retagging hides the camera from the lookup by tag while the object stays active. Its log line
  // is checked after the hand-over, when the camera would be switched off.
  obj("StageCam").setTag("Untagged");
  robot().transform().setPosition({-9, 0, -9});
  frames(1);
  EXPECT_TRUE(logged("LevelManager: no active object named \"Robotpos\"; robot not placed"));
  EXPECT_EQ(robot().transform().position(), glm::vec3(-9, 0, -9));
  EXPECT_EQ(truck().transform().position(), kTruckMarker);
  EXPECT_TRUE(active("Robocam"));
  untilHandOver();
  EXPECT_TRUE(
      logged("LevelManager: no active object tagged \"cam\"; staging camera left as it is"));
  EXPECT_TRUE(active("Idle"));
}

TEST_F(LevelManagerTest, an_ambulance_level_without_a_results_flow_still_hands_the_ambulance_over) {
  build(3);
  obj("Canvas").setActive(false);  // its first frame never runs, so no results flow registers
  // The instance is static and can outlast a world, so it is emptied to make sure none is found.
  game::UIManager::instance.reset();
  runFor(3.1);
  EXPECT_TRUE(logged("LevelManager: no results flow has started; pause button not shown"));
  EXPECT_TRUE(active("Ambulance"));
  EXPECT_TRUE(active("Drvcam"));
  EXPECT_FALSE(active("PauseButton"));
}

// Level 4 from the first frame: staged on the markers, handed over 3.5 seconds in, and the
// robot, walking under the joystick it was given, boards, parks and works the third bay until
// the mission is complete.
TEST_F(LevelManagerTest, level_four_is_staged_handed_over_and_played_to_completion) {
  build(4);
  frames(1);
  EXPECT_TRUE(active("Level4"));
  EXPECT_EQ(robot().transform().position(), kRobotMarker);
  EXPECT_EQ(truck().transform().position(), kTruckMarker);
  untilHandOver();
  // The first frame ends at 0.02 s and the 3.5 s delay runs from there.
  EXPECT_NEAR(sc::Time::time(), 3.52, 0.03);
  EXPECT_FALSE(active("StageCam"));
  EXPECT_GT(walk(robot(), kBoardingBay), 0.5);
  EXPECT_TRUE(active("Maintruck"));
  runFor(1.0);
  holdTruckInBay();
  EXPECT_TRUE(active("dummytruck42"));
  walk(robot(), laterBay(3));
  runFor(7.05);
  EXPECT_TRUE(completed());
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 0), 700);
  EXPECT_THAT(logLines(), Contains("current level = 3"));
  // Lines about a skipped step begin with this prefix, so none may appear in a complete level.
  EXPECT_THAT(logLines(), Not(Contains(HasSubstr("LevelManager:"))));
}

}  // namespace
}  // namespace wtest
