// The water-robot, fire and second-robot sequences of Parking, from the third bay on.
#include "RobotLevelRig.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <gmock/gmock.h>

#include <cmath>

namespace wtest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class ParkingSequencesTest : public RobotLevelRig {
protected:
  // Boards, parks, and walks the robot from the second marker into the third bay.
  void toThirdBay() {
    boardAndPark();
    walk(robot(), laterBay(3));
  }
  // The robot shown without the staging, so that its Parking has had its first frame.
  void startRobot() {
    obj("LevelManager").setActive(false);
    robot().setActive(true);
    frames(1);
  }
  bool imagesEnabled() { return obj("joybase").getComponent<sc::Image>()->enabled(); }
  sc::Transform& water() { return obj("Robotwater").transform(); }
  // Degrees between the water robot's forward and world +Z, positive towards +X.
  float heading() {
    const glm::vec3 f = water().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }
};

TEST_F(ParkingSequencesTest,
       the_third_bay_brings_out_the_water_robot_on_the_bay_and_hides_the_robot) {
  build(1);
  sc::GameObject& third = obj("park13");
  third.transform().setRotation(sc::quatFromEuler({0, 90, 0}));
  toThirdBay();
  EXPECT_TRUE(active("Robotwater"));
  EXPECT_EQ(water().position(), laterBay(3));
  EXPECT_NEAR(glm::dot(water().rotation(), third.transform().rotation()), 1.0f, 1e-5f);
  EXPECT_FALSE(active("Idle"));
  EXPECT_FALSE(active("Robocam"));
  EXPECT_FALSE(imagesEnabled());
  EXPECT_TRUE(active("Leftbtn"));
  EXPECT_TRUE(active("Rightbtn"));
  EXPECT_FALSE(active("park13"));
  // A scaled second later the joystick goes and its images come back for next time.
  EXPECT_TRUE(active("joy"));
  runFor(1.05);
  EXPECT_FALSE(active("joy"));
  EXPECT_TRUE(imagesEnabled());
}

struct AfterWater {
  int level;
  bool completes;  // else the fire goes out
};

TEST_F(ParkingSequencesTest,
       seven_seconds_after_the_third_bay_the_mission_completes_or_the_fire_goes_out) {
  const AfterWater cases[] = {{1, true},  {2, false}, {4, true}, {5, true},
                              {7, false}, {9, true},  {10, true}};
  for (const AfterWater& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    world.unloadScene();
    build(c.level);
    toThirdBay();
    runFor(6.9);
    EXPECT_TRUE(active("Robotwater"));  // still out as the mission completes
    EXPECT_FALSE(completed());
    runFor(0.15);
    EXPECT_FALSE(active("Robotwater"));
    EXPECT_EQ(completed(), c.completes);
    // Back on foot after a fire, still hidden after completion.
    EXPECT_EQ(active("Idle"), !c.completes);
    EXPECT_EQ(active("Robocam"), !c.completes);
    EXPECT_EQ(active("joy"), !c.completes);
    EXPECT_EQ(active("Leftbtn"), c.completes);
    EXPECT_EQ(active("Rightbtn"), c.completes);
  }
}

struct FireOut {
  int level;
  bool burn1part, burn2part, bottel, park24, park74;  // after burnoff
};

TEST_F(ParkingSequencesTest, burnoff_puts_out_the_fire_of_levels_two_and_seven_only) {
  const FireOut cases[] = {{2, false, true, false, true, false},
                           {7, true, false, true, false, true},
                           {4, true, true, true, false, false}};
  for (const FireOut& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    world.unloadScene();
    build(c.level);
    startRobot();
    for (const char* hidden : {"Idle", "Robocam", "joy"}) obj(hidden).setActive(false);
    obj("Bottel").setActive(true);
    obj("Robotwater").setActive(true);
    obj("Leftbtn").setActive(true);
    obj("Rightbtn").setActive(true);
    robotParking->burnoff();
    EXPECT_EQ(active("burn1part"), c.burn1part);
    EXPECT_EQ(active("burn2part"), c.burn2part);
    EXPECT_EQ(active("Bottel"), c.bottel);
    EXPECT_EQ(active("park24"), c.park24);
    EXPECT_EQ(active("park74"), c.park74);
    EXPECT_TRUE(active("burn3"));
    // Steps 1 and 4 in every level.
    EXPECT_FALSE(active("Robotwater"));
    EXPECT_TRUE(active("Robocam"));
    EXPECT_TRUE(active("Idle"));
    EXPECT_TRUE(active("joy"));
    EXPECT_FALSE(active("Leftbtn"));
    EXPECT_FALSE(active("Rightbtn"));
  }
}

TEST_F(ParkingSequencesTest,
       turn_buttons_turn_the_water_robot_about_its_own_up_axis_by_frame_time) {
  build(1);
  frames(1);
  obj("Robotwater").setActive(true);
  water().setRotation(sc::quatFromEuler({20, 0, 0}));  // tipped forward: its up is not world up
  const glm::vec3 up = water().up();
  struct Case {
    const char* presses;  // per frame: R right, L left, B both
    float degrees;
  } cases[] = {{"R", 4}, {"L", -4}, {"RRRRR", 20}, {"B", 0}, {"RLRL", 0}, {"LLL", -12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.presses);
    water().setRotation(sc::quatFromEuler({20, 0, 0}));
    const glm::vec3 before = water().forward();
    for (const char* p = c.presses; *p; ++p) {
      frames(1);  // 0.02 scaled seconds
      if (*p != 'L') robotParking->RightBtn();
      if (*p != 'R') robotParking->LeftBtn();
    }
    EXPECT_NEAR(glm::length(water().up() - up), 0.0f, 1e-4f);
    const glm::vec3 after = water().forward();
    // Signed angle about the water robot's up: positive turns its forward towards its right.
    const float turned =
        glm::degrees(std::atan2(glm::dot(glm::cross(before, after), up), glm::dot(before, after)));
    EXPECT_NEAR(turned, c.degrees, 1e-3f);
  }
  // A frozen game does not turn.
  sc::Time::setTimeScale(0);
  frames(1);
  const glm::quat held = water().rotation();
  robotParking->RightBtn();
  EXPECT_EQ(water().rotation(), held);
}

TEST_F(ParkingSequencesTest, holding_a_turn_button_turns_the_water_robot_every_frame) {
  build(1);
  frames(1);
  obj("Robotwater").setActive(true);
  sc::GameObject& b = obj("Rightbtn");
  b.setActive(true);
  auto& button = b.addComponent<sc::Button>();
  button.whileHeld.push_back({robotParking->handle(), "RightBtn", {}});
  for (int i = 0; i < 10; ++i) {
    frames(1);
    button.hold();
  }
  EXPECT_NEAR(heading(), 40.0f, 1e-3f);
}

TEST_F(ParkingSequencesTest, the_fourth_bay_of_level_seven_brings_the_water_robot_out_again) {
  build(7);
  toThirdBay();
  runFor(7.1);  // first fire out, fourth bay shown
  EXPECT_FALSE(active("burn2part"));
  EXPECT_TRUE(active("park74"));
  walk(robot(), laterBay(4));
  EXPECT_TRUE(active("Robotwater"));
  EXPECT_EQ(water().position(), laterBay(4));
  EXPECT_FALSE(active("park74"));
  EXPECT_FALSE(active("Idle"));
  runFor(6.9);
  EXPECT_TRUE(active("burn3"));
  runFor(0.15);
  for (const char* gone : {"Robotwater", "burn3", "Bottel", "Leftbtn", "Rightbtn"})
    EXPECT_FALSE(active(gone)) << gone;
  for (const char* shown : {"Robocam", "Idle", "joy", "park55"})
    EXPECT_TRUE(active(shown)) << shown;
  EXPECT_FALSE(completed());
}

struct TakeOver {
  int level;
  const char* bay;      // the bay it takes over in, hidden
  const char* next;     // the bay shown
  const char* patient;  // removed
};

TEST_F(ParkingSequencesTest, the_second_robot_takes_the_robots_place_and_the_patient_goes) {
  const TakeOver cases[] = {{2, "park24", "park25", "Pat21"}, {7, "park55", "park56", "Pat22"}};
  for (const TakeOver& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    world.unloadScene();
    build(c.level);
    startRobot();
    obj(c.bay).setActive(true);
    obj("Robocam").setActive(true);
    robot().transform().setPosition({3, 0, 7});
    robotParking->Patiatreup();
    EXPECT_TRUE(active("Robosecond"));
    EXPECT_EQ(obj("Robosecond").transform().position(), glm::vec3(3, 0, 7));
    EXPECT_TRUE(active("Robosecondcam"));
    EXPECT_FALSE(active("Robocam"));
    EXPECT_FALSE(active("Idle"));
    EXPECT_FALSE(active(c.bay));
    EXPECT_TRUE(active(c.next));
    EXPECT_FALSE(active(c.patient));
    // The other level's patient stays.
    EXPECT_TRUE(active(c.level == 2 ? "Pat22" : "Pat21"));
  }
}

TEST_F(ParkingSequencesTest, a_pause_holds_the_water_robot_sequence) {
  build(2);
  toThirdBay();
  runFor(3.0);
  sc::Time::setTimeScale(0);
  runFor(20.0);
  EXPECT_TRUE(active("Robotwater"));
  EXPECT_TRUE(active("burn1part"));
  sc::Time::setTimeScale(1);
  runFor(3.9);
  EXPECT_TRUE(active("burn1part"));
  runFor(0.15);
  EXPECT_FALSE(active("burn1part"));
}

TEST_F(ParkingSequencesTest, without_an_active_bay_tag_the_water_robot_comes_out_where_it_is) {
  build(1);
  startRobot();
  obj("park13").setActive(false);
  obj("Robotwater").transform().setPosition({-4, 0, -4});
  robotParking->Thirdpark();
  EXPECT_TRUE(logged("Parking: no active object tagged \"park3\"; water robot left where it is"));
  EXPECT_TRUE(active("Robotwater"));
  EXPECT_EQ(water().position(), glm::vec3(-4, 0, -4));
  runFor(7.1);
  EXPECT_TRUE(completed());
}

// Level 2 from the first frame: fire out at the third bay, the second robot takes over at the
// fourth, walks to the fifth, and the mission is complete.
TEST_F(ParkingSequencesTest, level_two_plays_through_the_fire_and_the_patient_to_completion) {
  build(2);
  toThirdBay();
  runFor(7.1);
  EXPECT_FALSE(active("burn1part"));
  walk(robot(), laterBay(4));
  EXPECT_FALSE(active("Pat21"));
  ASSERT_TRUE(active("Robosecond"));
  walk(obj("Robosecond"), laterBay(5));
  EXPECT_TRUE(completed());
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 0), 700);
  EXPECT_THAT(logLines(), Not(Contains(HasSubstr("Parking:"))));
}

// Level 7 from the first frame: two fires, the second robot, and the sixth bay completes.
TEST_F(ParkingSequencesTest, level_seven_plays_through_both_fires_and_the_patient_to_completion) {
  build(7);
  toThirdBay();
  runFor(7.1);
  walk(robot(), laterBay(4));
  runFor(7.1);
  EXPECT_FALSE(active("burn3"));
  walk(robot(), laterBay(5));
  EXPECT_FALSE(active("Pat22"));
  ASSERT_TRUE(active("Robosecond"));
  EXPECT_FALSE(completed());
  walk(obj("Robosecond"), laterBay(6));
  EXPECT_TRUE(completed());
  EXPECT_THAT(logLines(), Not(Contains(HasSubstr("Parking:"))));
}

}  // namespace
}  // namespace wtest
