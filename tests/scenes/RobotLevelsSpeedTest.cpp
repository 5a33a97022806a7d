// The robot levels as shipped: once the robot has boarded, the drive canvas shows the truck's
// speed, and nothing is shown as a speed while no vehicle is driven.
#include "ambient/Speedometer.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/VehicleController.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "support/ShippedScenes.h"

#include <string>

namespace {

class RobotLevelsSpeed : public sctest::ShippedScenes {
protected:
  sc::GameObject& object(const std::string& name) {
    sc::GameObject* o = world.findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  std::string speedShown() { return object("Speed").getComponent<sc::Text>()->text; }
};

TEST_F(RobotLevelsSpeed, the_drive_canvas_shows_the_trucks_speed_once_the_robot_boards) {
  sc::Prefs::setInt("levelno", 1);
  ASSERT_TRUE(loadScene("RobotLevels"));
  runFor(3.1);  // the staging shot, then the robot is handed over
  frames(1);
  EXPECT_EQ(speedShown(), "-- km/h") << "the robot walks: no vehicle is driven";
  object("Idle").transform().setPosition(object("park11").transform().position());
  frames(2);
  ASSERT_TRUE(object("DriveControls").activeInHierarchy());
  const auto* truck = object("Maintruck").getComponent<sc::VehicleController>();
  ASSERT_TRUE(truck && truck->isActiveAndEnabled());
  runFor(1.1);  // the robot climbs in
  sc::DriveInput::set(1.0f, 0.0f, 0.0f);
  runFor(0.6);  // pulling away down the lane
  EXPECT_GT(truck->speed, 3.0f);
  EXPECT_EQ(speedShown(), game::Speedometer::speedText(truck->speed));
}

}  // namespace
