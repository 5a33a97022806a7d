#include "ZoneRig.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"
#include "world/EndPointManager.h"

#include <functional>
#include <vector>

namespace {

class EndPointManagerTest : public wtest::ZoneRig {
protected:
  // The end point at the origin and one controller per vehicle; vehicle 1 is equipped.
  void setUp() {
    play(3, 1);
    sc::GameObject& end = make("EndPointZone");
    endPoint = &end.addComponent<game::EndPointManager>();
    for (int i = 0; i < 2; ++i) {
      sc::GameObject& car = make("Car" + std::to_string(i));
      car.transform().setPosition({50, 0, 0});
      cars.push_back(&car.addComponent<sc::VehicleController>());
      endPoint->TruckController.emplace_back(cars.back());
    }
    endPoint->DisableObjOnEnter = make("Barrier");
    progress = &slider("StopSlider", 4);
    endPoint->ProgressSlider = progress;
  }
  // One frame with the equipped car this far from the end point.
  void frameAt(float distance) {
    cars[1]->transform().setPosition({0, 0, distance});
    frames(1);
  }
  float counter() { return progress->value(); }
  bool fired() { return !cars[1]->enabled(); }

  game::EndPointManager* endPoint = nullptr;
  std::vector<sc::VehicleController*> cars;
  sc::Slider* progress = nullptr;
};

struct Stretch {
  int frames;
  float distance;
};
struct StopCase {
  const char* name;
  std::vector<Stretch> path;
  float counter;  // the slider's reading after the path
  bool fires;
  friend std::ostream& operator<<(std::ostream& os, const StopCase& c) { return os << c.name; }
};

class EndPointTable : public EndPointManagerTest, public testing::WithParamInterface<StopCase> {};

TEST_P(EndPointTable, eight_frames_in_a_row_within_the_radius_fire_the_end_point) {
  const StopCase& c = GetParam();
  setUp();
  for (const Stretch& s : c.path)
    for (int i = 0; i < s.frames; ++i) frameAt(s.distance);
  EXPECT_EQ(fired(), c.fires);
  EXPECT_FLOAT_EQ(counter(), c.counter);
  EXPECT_EQ(progress->gameObject().activeSelf(), !c.fires && c.counter > 0);
  EXPECT_EQ(active("Barrier"), !c.fires);
  EXPECT_TRUE(cars[0]->enabled());  // only the equipped vehicle is stopped
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EndPointTable,
    testing::Values(StopCase{"seven_in_one_out", {{7, 1.0f}, {1, 1.6f}}, 0, false},
                    StopCase{"eight_at_exactly_the_radius", {{8, 1.5f}}, 4, true},
                    StopCase{"eight_just_outside", {{8, 1.5001f}}, 0, false},
                    StopCase{"seven_inside", {{7, 0.0f}}, 3.5f, false},
                    StopCase{"seven_out_seven", {{7, 1.0f}, {1, 3.0f}, {7, 1.0f}}, 3.5f, false},
                    StopCase{"seven_out_eight", {{7, 1.0f}, {1, 3.0f}, {8, 1.0f}}, 4, true}),
    [](const testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

TEST_F(EndPointManagerTest, the_mission_completes_a_tenth_of_a_second_later_and_only_once) {
  setUp();
  for (int i = 0; i < 8; ++i) frameAt(0.5f);
  ASSERT_TRUE(fired());
  EXPECT_EQ(cash(), 200);
  frames(4);  // 0.08 s
  EXPECT_EQ(cash(), 200);
  frames(2);
  EXPECT_EQ(cash(), 700);
  EXPECT_TRUE(active("GameCompletePenel"));

  // Time running again with the vehicle still parked there completes nothing more.
  sc::Time::setTimeScale(1);
  for (int i = 0; i < 100; ++i) frameAt(0.5f);
  EXPECT_EQ(cash(), 700);
  EXPECT_FALSE(progress->gameObject().activeSelf());
  EXPECT_EQ(counter(), 0.0f);
}

TEST_F(EndPointManagerTest, without_an_active_canvas_firing_completes_nothing_and_says_so) {
  setUp();
  obj("Canvas").setActive(false);
  for (int i = 0; i < 8; ++i) frameAt(0.5f);
  runFor(0.2);
  EXPECT_TRUE(fired());
  EXPECT_EQ(cash(), 200);
  EXPECT_EQ(count("EndPointManager: no active \"Canvas\" with a UIManager; mission not completed"),
            1);
}

TEST_F(EndPointManagerTest, a_stored_vehicle_outside_the_controllers_is_reported_once) {
  setUp();
  sc::Prefs::setInt("Equiped", 7);
  frames(10);
  EXPECT_EQ(count("EndPointManager: stored \"Equiped\" 7 has no entry in TruckController "
                  "(2 entries); step skipped"),
            1);
}

// A real car on a test ground, driven at the end point: slowly enough it is stopped there, at
// speed it passes through in fewer than eight frames and nothing happens.
class EndPointDriveTest : public wtest::ZoneRig {
protected:
  void setUp() {
    play(3, 0);
    sc::SteeringSettings::setAccelerometer(false);
    sc::SteeringSettings::setSteeringWheel(false);
    sc::GameObject& ground = make("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<sc::BoxCollider>().size = {400, 1, 400};
    sc::GameObject& car = make("PlayerCar");
    car.transform().setPosition({0, 0.05f, -150});
    auto& box = car.addComponent<sc::BoxCollider>();
    box.size = {1.9f, 1.2f, 4.3f};
    box.center = {0, 0.9f, 0};
    auto& rb = car.addComponent<sc::Rigidbody>();
    rb.mass = 1200;
    controller = &car.addComponent<sc::VehicleController>();
    frames(50);  // settles on its springs

    sc::GameObject& end = make("EndPointZone");
    end.transform().setPosition({0, 0, 0});
    auto& ep = end.addComponent<game::EndPointManager>();
    ep.TruckController.emplace_back(controller);
    ep.DisableObjOnEnter = make("Barrier");
    ep.ProgressSlider = &slider("StopSlider", 4);
  }
  float z() const { return controller->transform().position().z; }
  // Runs frames until done() holds, for at most a minute of game time.
  void framesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) frames(1);
    ASSERT_TRUE(done()) << "z " << z() << ", " << controller->speed << " km/h";
  }

  sc::VehicleController* controller = nullptr;
};

TEST_F(EndPointDriveTest, a_car_rolling_in_slowly_is_stopped_at_the_end_point) {
  setUp();
  sc::DriveInput::set(1, 0, 0);
  framesUntil([&] { return z() >= -60; });
  // Brake to a crawl before the end point, then creep in.
  sc::DriveInput::set(0, 0, 1);
  framesUntil([&] { return controller->speed <= 8; });
  sc::DriveInput::set(0.15f, 0, 0);
  framesUntil([&] { return !controller->enabled(); });

  ASSERT_FALSE(controller->enabled());
  EXPECT_LT(std::abs(z()), 1.5f);
  EXPECT_GT(controller->speed, 1.0f);  // still rolling when it fires: the brakes take over
  runFor(0.2);
  EXPECT_EQ(cash(), 700);
  // Completion froze the game; let it run on and the car comes to rest on its brakes.
  sc::Time::setTimeScale(1);
  runFor(1.5);
  EXPECT_LT(glm::length(controller->getComponent<sc::Rigidbody>()->velocity), 0.2f);
}

TEST_F(EndPointDriveTest, a_car_passing_at_speed_does_not_stop) {
  setUp();
  sc::DriveInput::set(1, 0, 0);
  framesUntil([&] { return z() >= 10; });
  EXPECT_GT(controller->speed, 60.0f);
  EXPECT_TRUE(controller->enabled());
  runFor(0.5);
  EXPECT_EQ(cash(), 200);
}

}  // namespace
