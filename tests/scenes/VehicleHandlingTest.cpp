// The player's vehicles as shipped, driven through real physics in the shipped city with what a
// keyboard gives: taps, held keys and nothing held. Each case runs for every garage vehicle, on
// Elm Street's northbound lane with the traffic and mission 1's zones switched off.
#include "mission/GameManager.h"
#include "mission/Timer.h"
#include "platform/input/Input.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/VehicleController.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scenes/SceneManager.h"
#include "platform/store/Prefs.h"
#include "support/ShippedScenes.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

constexpr float kKerbX = -115.0f;  // Elm Street's east kerb; the pavement is 0.15 m high
const glm::vec3 kLane{-117.5f, 0.05f, -150.0f};

float yawDegrees(const sc::GameObject& o) {
  const glm::vec3 f = o.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

class VehicleHandling : public sctest::ShippedScenes, public ::testing::WithParamInterface<int> {
protected:
  VehicleHandling() {
    sc::Input::reset();
    sc::SteeringSettings::setAccelerometer(false);
    sc::SteeringSettings::setSteeringWheel(false);
    sc::Prefs::setInt("levelno", 1);
    sc::Prefs::setInt("Equiped", GetParam());
    EXPECT_TRUE(loadScene("GamePlay"));
    runFor(10.2);  // the cut scene
    car = world.findComponent<game::GameManager>(true)->Trucks[GetParam()].get();
    // Traffic would wander into the measured runs, and the crash's zones would take the car.
    for (const char* name : {"Traffic", "Level1", "Props1"})
      if (sc::GameObject* o = world.findAny(name)) o->setActive(false);
  }
  ~VehicleHandling() override { sc::Input::reset(); }
  sc::VehicleController& drive() { return *car->getComponent<sc::VehicleController>(); }
  sc::Rigidbody& body() { return *car->getComponent<sc::Rigidbody>(); }
  glm::vec3 at() const { return car->transform().position(); }
  float kmh() { return glm::length(body().velocity) * 3.6f; }
  float flatKmh() { return glm::length(glm::vec2(body().velocity.x, body().velocity.z)) * 3.6f; }

  // At rest at p, heading yaw degrees (0 is north, 90 east), settled on its springs.
  void place(glm::vec3 p, float yaw) {
    car->transform().setPosition(p);
    car->transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    body().setVelocity(glm::vec3(0));
    body().setAngularVelocity(glm::vec3(0));
    sc::DriveInput::reset();
    runFor(1.0);
  }
  // Full throttle until the speed is reached; the seconds it took (limit when never).
  double accelerateTo(float target, double limit = 20) {
    sc::DriveInput::set(1, 0, 0);
    double t = 0;
    while (drive().speed < target && t < limit) {
      frames(1);
      t += 0.02;
    }
    return t;
  }
  // Holds about this speed with throttle taps, as a player does, for some seconds.
  void cruise(float target, double seconds, float steer = 0) {
    for (double t = 0; t < seconds; t += 0.02) {
      sc::DriveInput::set(drive().speed < target ? 1.0f : 0.0f, steer, 0);
      frames(1);
    }
  }

  sc::GameObject* car = nullptr;
};

TEST_P(VehicleHandling, pulls_away_briskly_and_runs_straight_with_only_the_throttle) {
  place(kLane, 0);
  const double t50 = accelerateTo(50);
  std::printf("vehicle %d: 0 to 50 km/h in %.2f s\n", GetParam(), t50);
  EXPECT_LE(t50, 6.0);
  EXPECT_GE(t50, 1.5) << "a heavy vehicle does not leap away";
  while (at().z < kLane.z + 100) frames(1);
  std::printf("vehicle %d: %.2f m sideways over 100 m\n", GetParam(), at().x - kLane.x);
  EXPECT_LT(std::abs(at().x - kLane.x), 0.3f);
  EXPECT_LT(std::abs(yawDegrees(*car)), 1.0f);
}

TEST_P(VehicleHandling, let_go_at_50_it_slows_down_by_itself_and_comes_to_rest) {
  place(kLane, 0);
  accelerateTo(50);
  const float v0 = drive().speed / 3.6f;
  sc::DriveInput::set(0, 0, 0);
  runFor(1.0);
  const float slowing = v0 - drive().speed / 3.6f;
  std::printf("vehicle %d: %.2f m/s2 with nothing held\n", GetParam(), slowing);
  EXPECT_GE(slowing, 1.5f);
  EXPECT_LT(slowing, 4.0f) << "coasting is not braking";
  runFor(12.0);
  EXPECT_LT(kmh(), 0.5f);
  EXPECT_LT(std::abs(at().x - kLane.x), 0.3f) << "it rolls on along the lane, not across it";
}

TEST_P(VehicleHandling, a_tap_of_the_turn_key_turns_a_little_and_then_it_holds_its_heading) {
  place(kLane, 0);
  accelerateTo(30);
  const float before = yawDegrees(*car);
  sc::DriveInput::set(0, -1, 0);
  runFor(0.35);
  sc::DriveInput::set(0, 0, 0);
  runFor(0.5);  // the wheels come back to the centre
  const float settled = yawDegrees(*car);
  float lo = settled, hi = settled;
  for (int i = 0; i < 150; ++i) {
    sc::DriveInput::set(drive().speed < 30 ? 1.0f : 0.0f, 0, 0);
    frames(1);
    lo = std::min(lo, yawDegrees(*car));
    hi = std::max(hi, yawDegrees(*car));
  }
  std::printf("vehicle %d: a 0.35 s tap at 30 km/h turns it %.1f degrees, then %.2f of sway\n",
              GetParam(), before - settled, hi - lo);
  EXPECT_GT(before - settled, 1.5f) << "left is towards -x";
  EXPECT_LT(before - settled, 12.0f);
  EXPECT_LT(hi - lo, 0.5f) << "no weave after the key is let go";
}

TEST_P(VehicleHandling, it_climbs_the_kerb_straight_on_at_10_kmh) {
  // Eastwards off the lane onto the pavement, where the block's wall stands 5 m further on.
  place({-120.0f, 0.05f, -150.0f}, 90);
  accelerateTo(10);
  for (int i = 0; i < 200 && at().x < kKerbX + 0.6f; ++i) cruise(10, 0.02);
  runFor(0.3);
  std::printf("vehicle %d: over the kerb at %.1f km/h, standing %.2f m up\n", GetParam(), kmh(),
              at().y);
  EXPECT_GT(at().x, kKerbX + 0.6f) << "its middle got onto the pavement";
  EXPECT_GT(car->transform().up().y, 0.97f);
}

TEST_P(VehicleHandling, pressed_against_a_wall_it_reverses_free_within_three_seconds) {
  place({-118.0f, 0.05f, -150.0f}, 90);
  sc::DriveInput::set(1, 0, 0);
  runFor(4.0);  // over the kerb and into the block's wall, and held there
  const glm::vec3 pressed = at();
  EXPECT_LT(kmh(), 1.0f) << "the wall holds it";
  sc::DriveInput::set(-1, 0, 0);
  runFor(3.0);
  std::printf("vehicle %d: backed %.1f m off the wall in 3 s\n", GetParam(),
              glm::length(at() - pressed));
  EXPECT_GT(pressed.x - at().x, 2.0f);
}

TEST_P(VehicleHandling, caught_on_a_street_light_by_a_front_corner_it_reverses_free) {
  // The street light on Elm Street's east pavement nearest the lane's start.
  const sc::GameObject* post = nullptr;
  for (sc::GameObject* o : world.objects())
    if (o->name() == "Street Light" && o->activeInHierarchy()) {
      const glm::vec3 p = o->transform().position();
      if (p.x > kKerbX && p.x < kKerbX + 4 &&
          (!post || std::abs(p.z - kLane.z) < std::abs(post->transform().position().z - kLane.z)))
        post = o;
    }
  ASSERT_NE(post, nullptr);
  const glm::vec3 light = post->transform().position();
  // Heading north-east at it, so the front right corner meets it.
  place({light.x - 4.0f, 0.05f, light.z - 9.0f}, 25);
  sc::DriveInput::set(1, 0, 0);
  runFor(3.0);
  const glm::vec3 caught = at();
  sc::DriveInput::set(-1, 0, 0);
  runFor(3.0);
  std::printf("vehicle %d: backed %.1f m off the street light in 3 s\n", GetParam(),
              glm::length(at() - caught));
  EXPECT_GT(glm::length(at() - caught), 2.0f);
}

TEST_P(VehicleHandling, the_reset_key_puts_it_on_the_road_at_rest_facing_along_it) {
  auto& gm = *world.findComponent<game::GameManager>(true);
  auto& timer = *world.findComponent<game::Timer>(true);
  const int points = gm.Points;
  // Up on the pavement, across the street, rolling.
  place({-113.0f, 0.2f, -150.0f}, 150);
  sc::DriveInput::set(1, 0, 0);
  runFor(0.3);
  const float timeLeft = timer.min * 60 + timer.sec;
  sc::Input::setKey(sc::Key::R, true);
  frames(1);
  sc::Input::setKey(sc::Key::R, false);
  sc::DriveInput::set(0, 0, 0);
  frames(1);
  const glm::vec3 p = at();
  glm::vec3 onMesh;
  ASSERT_TRUE(world.system<sc::NavMeshSystem>().nearestPoint(p, onMesh, 0.5f));
  EXPECT_NEAR(p.x, -122.5f, 0.1f) << "in the southbound lane, the way it faced";
  EXPECT_NEAR(p.z, -150.0f, 3.0f) << "beside where it was";
  EXPECT_NEAR(std::abs(yawDegrees(*car)), 180.0f, 1.0f) << "along Elm Street";
  EXPECT_LT(flatKmh(), 0.5f);
  runFor(2.0);
  EXPECT_TRUE(drive().wheelsOnGround());
  EXPECT_LT(kmh(), 0.5f);
  EXPECT_EQ(gm.Points, points);
  EXPECT_NEAR(timer.min * 60 + timer.sec, timeLeft - 2.04f, 0.1f) << "the countdown runs on";
  // The on-screen pad asks the same.
  place({-113.0f, 0.2f, -140.0f}, 20);
  sc::DriveInput::requestReset();
  frames(1);
  EXPECT_NEAR(at().x, kLane.x, 0.1f) << "in the northbound lane";
  EXPECT_NEAR(yawDegrees(*car), 0.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Garage, VehicleHandling, ::testing::Range(0, 5));

// The robot levels' vehicles, handed over as the levels hand them over (the truck boarded by the
// robot in level 1, the ambulance given at the start of level 3), pull away under full throttle.
struct RobotVehicleCase {
  int level;
  const char* vehicle;
  float kmh;       // reached within
  double seconds;  // this long from rest
};

void PrintTo(const RobotVehicleCase& k, std::ostream* os) {
  *os << k.vehicle << " in robot level " << k.level;
}

class RobotVehicleHandling : public sctest::ShippedScenes,
                             public ::testing::WithParamInterface<RobotVehicleCase> {};

TEST_P(RobotVehicleHandling, the_handed_over_vehicle_pulls_away_briskly_and_straight) {
  const RobotVehicleCase& k = GetParam();
  sc::Prefs::setInt("levelno", k.level);
  ASSERT_TRUE(loadScene("RobotLevels"));
  runFor(6.0);  // the staging hands over
  if (std::string(k.vehicle) == "Maintruck") {
    world.findAny("Idle")->transform().setPosition(world.findAny("park11")->transform().position());
    frames(1);
    runFor(1.2);
  }
  sc::GameObject& car = *world.findAny(k.vehicle);
  auto& drive = *car.getComponent<sc::VehicleController>();
  ASSERT_TRUE(drive.isActiveAndEnabled());
  const glm::vec3 from = car.transform().position();
  const glm::vec3 ahead = car.transform().forward();
  sc::DriveInput::set(1, 0, 0);
  double t = 0;
  while (drive.speed < k.kmh && t < 10) {
    frames(1);
    t += 0.02;
  }
  std::printf("robot level %d %s: 0 to %.0f km/h in %.2f s\n", k.level, k.vehicle, k.kmh, t);
  EXPECT_LE(t, k.seconds);
  runFor(0.5);
  const glm::vec3 moved = car.transform().position() - from;
  EXPECT_GT(glm::dot(moved, ahead), 3.0f);
  EXPECT_LT(glm::length(moved - ahead * glm::dot(moved, ahead)), 0.3f) << "no drift to a side";
}

INSTANTIATE_TEST_SUITE_P(Yard, RobotVehicleHandling,
                         ::testing::Values(RobotVehicleCase{1, "Maintruck", 20, 5.0},
                                           RobotVehicleCase{3, "Ambulance", 20, 5.0}),
                         [](const auto& info) {
                           return std::string(info.param.vehicle) + "_level" +
                                  std::to_string(info.param.level);
                         });

}  // namespace
