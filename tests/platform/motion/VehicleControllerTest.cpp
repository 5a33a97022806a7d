/*
 * Drives a car on flat ground through the physics world and checks how it rests, accelerates,
 * steers, brakes, reverses and freezes, along with its camera, on-screen controls and engine
 * sound. The fixture builds the car with makeCar, clears the static input and steering settings,
 * and lets the springs settle before a test begins. Tests set DriveInput, run the world for a
 * while and then read the controller's speed and the car's transform. The last test does without
 * the fixture and compares two complete runs in separate worlds.
 */
#include "platform/audio/AudioSource.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/TiltInput.h"
#include "platform/motion/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// Taking x before z measures the angle from +z towards +x: a car facing +z gives 0 degrees and one
// facing +x gives 90, so a right turn makes the value grow.
float headingDegrees(const sc::GameObject& o) {
  const glm::vec3 f = o.transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

// A flat 600 x 600 test ground and a 1.2 t car facing +z.
sc::GameObject& makeCar(sc::World& w) {
  sc::GameObject& g = w.createObject("Ground");
  // The ground is 1 thick, so lowering it by half puts its surface at y = 0.
  g.transform().setPosition({0, -0.5f, 0});
  g.addComponent<sc::BoxCollider>().size = {600, 1, 600};
  sc::GameObject& car = w.createObject("Car");
  car.setTag("Main");
  // The ground ends at z = 300, which leaves 550 units ahead. The longest drive is 20 seconds at
  // up to about 25 metres a second, some 500 units, so the car does not run off the edge.
  car.transform().setPosition({0, 0.05f, -250});
  auto& box = car.addComponent<sc::BoxCollider>();
  box.size = {1.9f, 1.2f, 4.3f};
  // The box is 1.2 high around y = 0.9, so its underside is 0.3 above the car's origin and the
  // wheels, not the box, carry the car.
  box.center = {0, 0.9f, 0};
  auto& rb = car.addComponent<sc::Rigidbody>();
  rb.mass = 1200;
  rb.drag = 0.05f;
  car.addComponent<sc::VehicleController>();
  return car;
}

class VehicleControllerTest : public sctest::TestWorld {
protected:
  VehicleControllerTest() : car(makeCar(world)) {
    // Input and steering settings are static and may still hold what an earlier test set, so they
    // are cleared before the first frame runs.
    sc::DriveInput::reset();
    sc::SteeringSettings::setAccelerometer(false);
    sc::SteeringSettings::setSteeringWheel(false);
    frames(50);  // settles on its springs
  }
  ~VehicleControllerTest() override { sc::DriveInput::reset(); }

  sc::VehicleController& controller() { return *car.getComponent<sc::VehicleController>(); }
  sc::Rigidbody& body() { return *car.getComponent<sc::Rigidbody>(); }
  glm::vec3 at() const { return car.transform().position(); }
  // The input stays in force after this returns, so later frames go on with the same pedals and
  // wheel until something sets them again.
  void drive(float throttle, float steer, float brake, double seconds) {
    sc::DriveInput::set(throttle, steer, brake);
    runFor(seconds);
  }

  sc::GameObject& car;
};

TEST_F(VehicleControllerTest, a_car_rests_level_on_its_wheels) {
  EXPECT_TRUE(controller().wheelsOnGround());
  EXPECT_NEAR(at().y, 0.05f, 0.1f);
  EXPECT_GT(car.transform().up().y, 0.999f);
  // The springs settle to within a few millimetres and the car does not creep.
  const glm::vec3 settled = at();
  frames(100);
  EXPECT_LT(glm::length(at() - settled), 0.02f);
  EXPECT_LT(glm::length(body().velocity), 0.1f);
}

TEST_F(VehicleControllerTest, full_throttle_accelerates_straight_ahead_up_to_top_speed) {
  drive(1, 0, 0, 4);
  EXPECT_GT(controller().speed, 50.0f);
  EXPECT_GT(at().z, -250 + 25.0f);
  EXPECT_NEAR(at().x, 0, 0.3f);
  // Together with the first drive this makes 20 seconds of full throttle, enough to level off. The
  // speed is in km/h and ends close to 90 with the controller's default settings.
  drive(1, 0, 0, 16);
  EXPECT_NEAR(controller().speed, 90.0f, 3.0f);
  EXPECT_GT(car.transform().up().y, 0.99f);
}

TEST_F(VehicleControllerTest, steering_right_turns_right_and_the_car_stays_upright) {
  drive(1, 0, 0, 3);  // about 50 km/h, heading +z
  const glm::vec3 from = at();
  float lowestUp = 1;
  // At speed the wheels turn in more slowly and less far than at rest, so a held key takes a
  // couple of seconds for a street corner.
  sc::DriveInput::set(0.6f, 1, 0);
  for (int i = 0; i < 100; ++i) {
    frames(1);
    // The lowest value over the whole turn is kept, because a car that leans far over and drops
    // back would look upright at the end.
    lowestUp = std::min(lowestUp, car.transform().up().y);
  }
  EXPECT_GT(headingDegrees(car), 35.0f);  // right is towards +x
  EXPECT_LT(headingDegrees(car), 120.0f);
  EXPECT_GT(at().x, from.x + 2);
  EXPECT_GT(lowestUp, 0.95f);  // little body roll, no roll-over
  EXPECT_TRUE(controller().wheelsOnGround());
  // The second half is measured against the heading reached here, so the car has to turn back by
  // more than 20 degrees whatever the first turn came to.
  const float right = headingDegrees(car);
  drive(0.6f, -1, 0, 2);
  EXPECT_LT(headingDegrees(car), right - 20.0f);  // the buttons swing the wheels across first
}

TEST_F(VehicleControllerTest, posing_the_visible_wheels_keeps_them_on_the_ground) {
  // Bullet forgets a wheel's contact when its pose is worked out; the car must not think it is
  // in the air (and stop coasting, braking its spin) because its wheels are drawn.
  std::vector<sc::Ref<sc::GameObject>> wheels;
  // The wheels are children of the car, so they travel with it and the distance check below can
  // compare world positions.
  for (int i = 0; i < 4; ++i) wheels.emplace_back(&world.createObject("Wheel", &car));
  controller().wheelObjects = wheels;
  drive(1, 0, 0, 3);
  EXPECT_TRUE(controller().wheelsOnGround());
  // The controller gives km/h while coastDeceleration is per second in metres, so both speeds are
  // divided by 3.6.
  const float v = controller().speed / 3.6f;
  drive(0, 0, 0, 1);
  // One second without input must take off at least 80% of the coasting rate. A car that thought
  // it was in the air would lose much less.
  EXPECT_GT(v - controller().speed / 3.6f, 0.8f * controller().coastDeceleration);
  EXPECT_LT(glm::distance(wheels[0]->transform().position(), at()), 3.0f);
}

TEST_F(VehicleControllerTest, braking_stops_the_car_in_a_short_distance_and_holds_it) {
  drive(1, 0, 0, 4);
  const float v = controller().speed / 3.6f;
  const float from = at().z;
  drive(0, 0, 1, 4);
  EXPECT_LT(std::abs(controller().speed), 0.5f);
  // This is the stopping distance v * v / (2 * a) with a at 70% of 11. From 20 metres a second it
  // allows 400 / 15.4, about 26 units.
  EXPECT_LT(at().z - from, v * v / (2 * 0.7f * 11.0f));  // at least 70% of the brake rate
  const glm::vec3 stopped = at();
  // The brake is released here, so it is the controller that has to keep the standing car from
  // creeping.
  drive(0, 0, 0, 2);
  EXPECT_LT(glm::length(at() - stopped), 0.05f);
}

TEST_F(VehicleControllerTest, throttle_back_from_a_standstill_reverses_slowly) {
  drive(-1, 0, 0, 5);
  EXPECT_LT(at().z, -250 - 5.0f);
  // Reverse has its own, lower limit: the speed is negative and levels off near -25 km/h, far
  // below the forward top speed.
  EXPECT_NEAR(controller().speed, -25.0f, 2.0f);
}

TEST_F(VehicleControllerTest, a_disabled_controller_ignores_input_and_holds_the_car) {
  drive(1, 0, 0, 2);
  controller().setEnabled(false);
  // The car is still rolling when the controller is switched off, so this gives it time to stop
  // before its place is noted.
  drive(0, 0, 0, 4);  // it brakes to a stop by itself
  const glm::vec3 held = at();
  // Throttle and steering are both set while the controller is off, and the car may not answer
  // either.
  drive(1, 0.5f, 0, 3);
  EXPECT_LT(glm::length(at() - held), 0.05f);
  controller().setEnabled(true);
  drive(1, 0, 0, 2);
  EXPECT_GT(at().z, held.z + 5);
}

TEST_F(VehicleControllerTest,
       a_kinematic_car_stays_where_it_is_put_and_drives_again_when_released) {
  body().setKinematic(true);
  car.transform().setPosition({10, 0.05f, -240});
  drive(1, 0, 0, 2);
  // The comparison is exact: neither gravity, the springs nor the throttle may shift a kinematic
  // body at all.
  EXPECT_EQ(at(), glm::vec3(10, 0.05f, -240));
  body().setKinematic(false);
  drive(1, 0, 0, 2);
  EXPECT_GT(at().z, -240 + 5);
  // The car was moved while kinematic, so this also shows that the wheels pick up the ground at
  // the new place without throwing it over.
  EXPECT_GT(car.transform().up().y, 0.99f);
}

TEST_F(VehicleControllerTest, nothing_moves_while_the_time_scale_is_zero) {
  drive(1, 0, 0, 2);
  world.clock().setTimeScale(0);
  const glm::vec3 frozen = at();
  // The car was already moving at speed, so frozen time has to stop its motion as well as the new
  // input.
  drive(1, 1, 0, 2);
  EXPECT_EQ(at(), frozen);
}

TEST_F(VehicleControllerTest, the_chase_camera_follows_behind_the_car) {
  sc::GameObject& cam = world.createObject("Drvcam");
  controller().camera = &cam;
  drive(1, 0.3f, 0, 5);
  const glm::vec3 back = cam.transform().position() - at();
  // The dot product with the car's forward direction is negative behind it, so the camera must
  // trail by more than 3 units along the car's own axis, even after a turn.
  EXPECT_LT(glm::dot(back, car.transform().forward()), -3.0f);
  EXPECT_GT(back.y, 2.0f);
  EXPECT_LT(glm::length(back), 14.0f);
  // Both directions have length 1, so 0.7 keeps the camera's view within about 45 degrees of the
  // car's heading.
  EXPECT_GT(glm::dot(cam.transform().forward(), car.transform().forward()), 0.7f);
}

TEST_F(VehicleControllerTest, the_steering_mode_shows_its_own_controls) {
  sc::GameObject& buttons = world.createObject("Buttons");
  sc::GameObject& wheel = world.createObject("Wheel");
  controller().buttonControls = &buttons;
  controller().wheelControls = &wheel;
  // Tilt takes precedence: with it on, both sets of controls are hidden whatever the wheel setting
  // says. With it off, the wheel setting picks one of the two.
  struct Case {
    bool tilt, wheel;
    bool buttonsShown, wheelShown;
  } cases[] = {{false, false, true, false},
               {false, true, false, true},
               {true, false, false, false},
               {true, true, false, false}};
  for (const Case& k : cases) {
    sc::SteeringSettings::setAccelerometer(k.tilt);
    sc::SteeringSettings::setSteeringWheel(k.wheel);
    // The controller shows and hides the objects while the world runs, so the new setting needs a
    // frame before it can be seen.
    frames(1);
    EXPECT_EQ(buttons.activeSelf(), k.buttonsShown) << k.tilt << k.wheel;
    EXPECT_EQ(wheel.activeSelf(), k.wheelShown) << k.tilt << k.wheel;
  }
  sc::SteeringSettings::setAccelerometer(false);
  sc::SteeringSettings::setSteeringWheel(false);
}

TEST_F(VehicleControllerTest, tilt_with_no_accelerometer_is_steered_like_the_buttons) {
  // One fixed step of full right from straight ahead: the buttons' ramp turns in at steerSpeed,
  // the wheel and a real tilt are followed closely.
  const float ramp = controller().steerSpeed * 0.02f, follow = 12.0f * 0.02f;
  struct Case {
    bool tilt, wheel, accelerometer;
    float steering;
  } cases[] = {{false, false, false, ramp},
               {false, true, false, follow},
               {true, false, false, ramp},
               {true, false, true, follow}};
  for (const Case& k : cases) {
    sc::SteeringSettings::setAccelerometer(k.tilt);
    sc::SteeringSettings::setSteeringWheel(k.wheel);
    // The reading is that of a level device and steers nowhere by itself. It makes an
    // accelerometer available, while the full right comes from DriveInput in all four cases.
    if (k.accelerometer)
      sc::TiltInput::set({0, 9.8f, 0});
    else
      sc::TiltInput::clear();
    // Switching the controller off and on brings steering back to 0. Without it a case would start
    // from the angle the previous one left, and one step would not give the expected value.
    controller().setEnabled(false);  // wheels straight
    controller().setEnabled(true);
    sc::DriveInput::set(0, 1, 0);
    frames(1);
    EXPECT_NEAR(controller().steering, k.steering, 1e-4f) << k.tilt << k.wheel << k.accelerometer;
  }
  sc::SteeringSettings::setAccelerometer(false);
  sc::SteeringSettings::setSteeringWheel(false);
  sc::TiltInput::clear();
}

TEST_F(VehicleControllerTest, the_engine_sound_in_its_container_rises_with_speed) {
  // makeCar gives the car no container, so the controller must have made this one itself, under a
  // name the world can find.
  ASSERT_TRUE(controller().soundContainer);
  EXPECT_EQ(controller().soundContainer->name(), "All Audio Sources");
  EXPECT_EQ(world.find("All Audio Sources"), controller().soundContainer.get());
  sc::GameObject& sounds = *controller().soundContainer;
  auto& horn = sounds.addComponent<sc::AudioSource>();
  // The horn sits in the same container and is there to show that its pitch is left alone while
  // the engine's changes.
  horn.clip = {"horn"};
  auto& engine = world.createObject("Engine", &sounds).addComponent<sc::AudioSource>();
  engine.clip = {"Engine loop"};
  frames(1);
  const float idle = engine.pitch;
  EXPECT_NEAR(idle, 0.8f, 0.05f);
  drive(1, 0, 0, 3);
  EXPECT_GT(engine.pitch, idle + 0.4f);
  EXPECT_EQ(engine.pitch, controller().enginePitch);
  EXPECT_EQ(horn.pitch, 1.0f);
}

TEST_F(VehicleControllerTest, a_sound_container_the_scene_gives_is_kept) {
  sc::GameObject& van = world.createObject("Van");
  // The container has to be a child of the van before the controller is added, because the
  // controller looks for one then and makes its own if it finds none.
  sc::GameObject& sounds = world.createObject("All Audio Sources", &van);
  van.addComponent<sc::VehicleController>();
  EXPECT_EQ(van.getComponent<sc::VehicleController>()->soundContainer.get(), &sounds);
  // One child means the controller did not add a second container beside the given one.
  EXPECT_EQ(van.transform().childCount(), 1u);
}

TEST(VehicleDeterminism, the_same_inputs_give_the_same_positions_on_two_runs) {
  // Each run has a world of its own, and the shared input is reset on both sides of the script so
  // that nothing carries over from one run to the next.
  auto run = [] {
    sc::World w;
    sc::GameObject& car = makeCar(w);
    sc::DriveInput::reset();
    const struct {
      int frames;
      float throttle, steer, brake;
    } script[] = {
        {40, 0, 0, 0}, {150, 1, 0, 0}, {120, 0.7f, 0.8f, 0}, {60, 1, -1, 0}, {100, 0, 0, 1}};
    std::vector<glm::vec3> trace;
    for (const auto& s : script) {
      sc::DriveInput::set(s.throttle, s.steer, s.brake);
      // The step length is fixed, so both runs make the same 470 steps and the clock on the wall
      // has no part in the result.
      for (int i = 0; i < s.frames; ++i) w.step(0.02);
      // Each script entry adds two vectors, the position and then the forward direction.
      trace.push_back(car.transform().position());
      trace.push_back(car.transform().forward());
    }
    sc::DriveInput::reset();
    return trace;
  };
  const auto a = run();
  // The vectors are compared exactly, since even a tiny difference would grow over a longer drive.
  EXPECT_EQ(a, run());
  // The last position is the second vector from the end, and a[0] is the position after the
  // opening 40 frames at rest. Two runs in which the car stood still would also be equal, so the
  // distance rules that out.
  EXPECT_GT(glm::length(a[a.size() - 2] - a[0]), 10.0f);  // it really drove
}

}  // namespace
