/*
 * Drives game::Parking through a scene built by RobotLevelRig and checks what is shown, stored and
 * logged at the stages of a robot level. The usual path is build, wait for the hand-over, walk the
 * robot into the boarding bay, hold the truck in its own bay until the slider reaches 50, then
 * walk on to a later bay that completes the mission. Tests that loop over levels or cases unload
 * the world before building again, since build makes objects with the same names. Delays are
 * checked from both sides: a run that stops just short of the moment, then 0.15 s more that passes
 * it.
 */
#include "RobotLevelRig.h"
#include "mission/UIManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <gmock/gmock.h>

namespace wtest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class ParkingTest : public RobotLevelRig {
protected:
  bool imagesEnabled() {
    return obj("joybase").getComponent<sc::Image>()->enabled() &&
           obj("joybtn").getComponent<sc::Image>()->enabled();
  }
  // Not the opposite of imagesEnabled: with one image on and the other off both return false, so a
  // half-done switch fails either check.
  bool imagesDisabled() {
    return !obj("joybase").getComponent<sc::Image>()->enabled() &&
           !obj("joybtn").getComponent<sc::Image>()->enabled();
  }
  // The robot walks from the hand-over into the boarding bay.
  void board() {
    // The hand-over has to come first: build leaves the robot inactive, and walk returns at once
    // for an inactive walker.
    untilHandOver();
    walk(robot(), kBoardingBay);
  }
  // Runs check on a fresh build of each robot level, once its robot has boarded.
  template <class Check> void inEveryRobotLevelAfterBoarding(Check check) {
    // These are the levels with a row in the rig's name table. Levels 3 and 8 have none, so
    // namesOf would return null for them and the dereference below would fail.
    for (int level : {1, 2, 4, 5, 6, 7, 9, 10}) {
      SCOPED_TRACE("level " + std::to_string(level));
      world.unloadScene();
      build(level);
      board();
      check(level, *namesOf(level));
    }
  }
};

TEST_F(ParkingTest,
       walking_into_the_boarding_bay_puts_the_robot_in_the_truck_in_every_robot_level) {
  inEveryRobotLevelAfterBoarding([&](int level, const LevelNames& n) {
    EXPECT_FALSE(active("Idle"));
    EXPECT_FALSE(active("Robocam"));
    EXPECT_TRUE(active("Drvcam"));
    EXPECT_TRUE(active("Maintruck"));
    EXPECT_TRUE(active("Drvcanvas"));
    EXPECT_TRUE(active("c1btn"));
    EXPECT_FALSE(active("c2btn"));
    EXPECT_FALSE(active(n.boarding));
    EXPECT_TRUE(active(n.truckBay));
    EXPECT_FALSE(active(n.third));
    EXPECT_FALSE(active(n.modelBefore));
    // Levels with doors swap dummydor for maindor on boarding; the others keep dummydor, which the
    // scene shows from the start.
    EXPECT_EQ(active("dummydor"), !n.doors);
    EXPECT_EQ(active("maindor"), n.doors);
    // The joystick images go at once, the joystick object a scaled second later.
    EXPECT_TRUE(imagesDisabled());
    EXPECT_TRUE(active("joy"));
    runFor(0.9);
    EXPECT_TRUE(active("joy"));
    runFor(0.15);
    EXPECT_FALSE(active("joy"));
    EXPECT_TRUE(imagesEnabled());
  });
}

TEST_F(ParkingTest, only_an_instance_on_the_object_named_idle_boards) {
  build(1);
  // Renamed after build has wired the references but before the first frame, so the name is the
  // one difference from a run that boards.
  robot().setName("Robot");
  untilHandOver();
  walk(robot(), kBoardingBay, 3.0);
  EXPECT_TRUE(active("Robot"));
  EXPECT_TRUE(active("park11"));
  EXPECT_FALSE(active("Maintruck"));
}

TEST_F(ParkingTest, the_truck_bay_fills_half_a_unit_per_physics_step_and_parks_at_exactly_fifty) {
  build(1);
  frames(1);
  // Bay and truck are switched on by hand, without the robot boarding, so the count of physics
  // steps starts at a known frame.
  obj("park12").setActive(true);
  truck().setActive(true);
  frames(1);
  putTruck(kTruckBay);
  frames(1);  // the step that enters does not count
  EXPECT_EQ(slider->value(), 0.0f);
  // 99 steps of 0.5 give 49.5, one step short of parking. Halves are exact in a float, so plain
  // equality works here and at 50.
  frames(99);
  EXPECT_EQ(slider->value(), 49.5f);
  EXPECT_TRUE(active("Maintruck"));
  frames(1);
  EXPECT_EQ(slider->value(), 50.0f);
  EXPECT_FALSE(active("Maintruck"));
}

TEST_F(ParkingTest,
       parking_the_truck_brings_the_robot_out_at_the_second_marker_in_every_robot_level) {
  inEveryRobotLevelAfterBoarding([&](int level, const LevelNames& n) {
    // Cam1 turns frontcam and c2btn on, so the checks below see parking switch them off rather
    // than find them off already. The 60 frames then outlast the delayed hiding of the joystick,
    // which could otherwise still hit joy after the robot is back out.
    truckParking->Cam1();
    frames(60);
    EXPECT_EQ(holdTruckInBay(), 101);
    EXPECT_FALSE(active(n.truckBay));
    EXPECT_TRUE(active(n.third));
    EXPECT_TRUE(active(n.modelParked));
    for (const char* gone : {"Maintruck", "Drvcam", "frontcam", "c1btn", "c2btn", "Drvcanvas"})
      EXPECT_FALSE(active(gone)) << gone;
    EXPECT_TRUE(active("Robocam"));
    EXPECT_TRUE(active("joy"));
    EXPECT_TRUE(active("Idle"));
    EXPECT_EQ(robot().transform().position(), kSecondMarker);
    // Level 6 has no fire, so the bottle goes with the truck.
    EXPECT_EQ(active("Bottel"), level != 6);
  });
}

TEST_F(ParkingTest, leaving_the_truck_bay_and_coming_back_keeps_the_progress) {
  build(2);
  board();
  holdTruckInBay(31);  // an entering step and 30 that count
  EXPECT_EQ(slider->value(), 15.0f);
  putTruck(kTruckMarker);
  frames(20);
  EXPECT_EQ(slider->value(), 15.0f);
  // The 15 kept leave 35 to fill: 70 steps of 0.5 plus another entering step make 71 frames.
  // Starting again from zero would take 101.
  EXPECT_EQ(holdTruckInBay(), 71);
  EXPECT_FALSE(active("park22"));
}

struct SliderRange {
  float max;
  bool parks;
};

TEST_F(ParkingTest, the_slider_range_decides_whether_and_when_the_truck_bay_completes) {
  // The slider holds its value at maxValue, so a range of 49.5 stays under the 50 that parks the
  // truck, and the hold runs to its cap of 200 frames. A wider range does not slow the filling: 50
  // and 100 both take 1 + 100 frames.
  const SliderRange cases[] = {{100, true}, {50, true}, {49.5f, false}};
  for (const SliderRange& c : cases) {
    SCOPED_TRACE("slider up to " + std::to_string(c.max));
    world.unloadScene();
    build(1);
    slider->maxValue = c.max;
    board();
    const int held = holdTruckInBay(200);
    EXPECT_EQ(active("Maintruck"), !c.parks);
    if (!c.parks) continue;
    EXPECT_EQ(held, 101);
    // The row itself switches the bay and the truck off, so it runs once: a robot walked off
    // the marker is not pulled back by a later step.
    const glm::vec3 away = kSecondMarker + glm::vec3(2, 0, 0);
    walk(robot(), away);
    frames(30);
    EXPECT_NEAR(robot().transform().position().x, away.x, 0.1f);
  }
}

TEST_F(ParkingTest, outside_the_robot_levels_only_the_sixth_bay_does_anything) {
  for (int level : {3, 8, 11, 0}) {
    SCOPED_TRACE("level " + std::to_string(level));
    world.unloadScene();
    // build(1) stores level 1 and supplies the level 1 names used below; the round's own number is
    // written over it before the first frame runs.
    build(1);
    // Parking on its own: no staging, so the stored level stays as it is (and nothing lets
    // time run again after the last round's completion).
    obj("LevelManager").setActive(false);
    sc::Time::setTimeScale(1);
    sc::Prefs::setInt("levelno", level);
    putTruck(kTruckMarker);
    for (const char* shown : {"Idle", "joy", "Maintruck", "park12"}) obj(shown).setActive(true);
    frames(1);
    walk(robot(), kBoardingBay, 3.0);
    EXPECT_TRUE(active("Idle"));
    EXPECT_TRUE(active("park11"));
    holdTruckInBay(120);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(active("Maintruck"));
    robot().transform().setPosition(kSecondMarker);
    // One bay object plays the four later bays by changing its tag. park6 has to come last:
    // completing shows the results panel and freezes time, which would spoil a round after it. The
    // 8 s wait is longer than the 7 s that level one's third bay takes, so a completion that late
    // would still be seen.
    for (const char* tag : {"park3", "park4", "park5", "park6"}) {
      obj("park13").setTag(tag);
      walk(robot(), laterBay(3), 3.0);
      runFor(8.0);
      EXPECT_EQ(completed(), std::string(tag) == "park6") << tag;
      EXPECT_TRUE(active("Idle")) << tag;
      EXPECT_TRUE(active("park13")) << tag;
      // Takes the robot out of the bay, so that the next tag is met by a fresh entry.
      walk(robot(), kSecondMarker, 3.0);
    }
  }
}

TEST_F(ParkingTest, level_six_third_bay_shows_the_star_robot_and_completes_two_seconds_later) {
  build(6);
  boardAndPark();
  walk(robot(), laterBay(3));
  EXPECT_FALSE(active("Idle"));
  EXPECT_FALSE(active("joy"));
  EXPECT_TRUE(active("starrobo"));
  EXPECT_FALSE(active("park63"));
  EXPECT_FALSE(active("Robotwater"));
  runFor(1.9);
  EXPECT_FALSE(completed());
  runFor(0.15);
  EXPECT_TRUE(completed());
  EXPECT_EQ(sc::Time::timeScale(), 0.0);
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 0), 700);
}

struct CameraCase {
  const char* presses;
  bool frontcam, drvcam, c1btn, c2btn;
};

TEST_F(ParkingTest, camera_buttons_switch_between_the_front_view_and_the_vehicle_camera) {
  // Boarding already leaves the vehicle camera on, so pressing 2 alone must change nothing.
  const CameraCase cases[] = {{"1", true, false, false, true},
                              {"12", false, true, true, false},
                              {"2", false, true, true, false},
                              {"121", true, false, false, true}};
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(std::string("presses ") + c.presses);
    world.unloadScene();
    build(1);
    board();
    for (const char* p = c.presses; *p; ++p)
      *p == '1' ? truckParking->Cam1() : truckParking->Cam2();
    EXPECT_EQ(active("frontcam"), c.frontcam);
    EXPECT_EQ(active("Drvcam"), c.drvcam);
    EXPECT_EQ(active("c1btn"), c.c1btn);
    EXPECT_EQ(active("c2btn"), c.c2btn);
  }
}

TEST_F(ParkingTest, mission_complete_goes_through_the_results_flow_and_puts_the_water_robot_away) {
  build(1);
  frames(1);
  // build leaves Robotwater inactive; it is switched on so that LevelCom has something to put
  // away.
  obj("Robotwater").setActive(true);
  robotParking->LevelCom();
  EXPECT_TRUE(completed());
  EXPECT_FALSE(active("Robotwater"));
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 0), 700);
}

TEST_F(ParkingTest, mission_complete_without_a_results_flow_says_so_and_completes_nothing) {
  build(1);
  frames(1);
  // The UIManager is still in the scene under the new name; what fails is the lookup by the name
  // Canvas.
  obj("Canvas").setName("Overlay");
  obj("Robotwater").setActive(true);
  robotParking->LevelCom();
  EXPECT_TRUE(logged("Parking: no active \"Canvas\" with a UIManager; mission not completed"));
  EXPECT_FALSE(completed());
  EXPECT_FALSE(active("Robotwater"));
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 200), 200);
}

TEST_F(ParkingTest, a_parked_truck_without_the_second_marker_leaves_the_robot_where_it_boarded) {
  build(1);
  // The marker still exists; being inactive is enough to keep it from being found.
  obj("SecRobopos").setActive(false);
  board();
  const glm::vec3 boarded = robot().transform().position();
  holdTruckInBay();
  EXPECT_TRUE(
      logged("Parking: no active object named \"SecRobopos\"; robot left where it boarded"));
  EXPECT_TRUE(active("Idle"));
  EXPECT_EQ(robot().transform().position(), boarded);
}

// Level 1 from the first frame: the staging hands the robot over, it walks to the truck and
// boards, the truck is parked, the robot walks to the third bay, and 7 seconds later the mission
// is complete.
TEST_F(ParkingTest, level_one_plays_from_staging_to_completion) {
  build(1);
  frames(1);
  EXPECT_TRUE(active("Robocam"));
  EXPECT_FALSE(active("Idle"));
  untilHandOver();
  EXPECT_EQ(robot().transform().position(), kRobotMarker);
  walk(robot(), kBoardingBay);
  EXPECT_TRUE(active("Maintruck"));
  EXPECT_TRUE(active("park12"));
  runFor(1.0);
  // The bay is 2 deep along z and the truck 3, so they touch up to 2.5 apart; 6 is well clear.
  putTruck(kTruckBay + glm::vec3(0, 0, 6));  // somewhere else first: nothing counts
  frames(10);
  EXPECT_EQ(slider->value(), 0.0f);
  holdTruckInBay();
  EXPECT_EQ(slider->value(), 50.0f);
  EXPECT_TRUE(active("Dummytruck2"));
  walk(robot(), laterBay(3));
  EXPECT_TRUE(active("Robotwater"));
  EXPECT_FALSE(active("park13"));
  runFor(6.9);
  EXPECT_FALSE(completed());
  runFor(0.15);
  EXPECT_TRUE(completed());
  EXPECT_FALSE(active("Robotwater"));
  // The messages for a missing canvas and a missing second marker both start with this prefix, so
  // neither lookup may fail in a normal run.
  EXPECT_THAT(logLines(), Not(Contains(HasSubstr("Parking:"))));
}

}  // namespace
}  // namespace wtest
