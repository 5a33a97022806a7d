// The on-screen steering wheel: how a drag round it turns it, how the turn maps to steer, the
// spring back to the centre, and the keyboard's steering while it is untouched.
#include "platform/input/Pointer.h"
#include "platform/motion/DriveInput.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiInputSystem.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// The point at `clock` degrees clockwise from twelve o'clock, 100 pixels from c.
glm::vec2 around(glm::vec2 c, float clock, float r = 100.0f) {
  const float a = clock * kPi / 180.0f;
  return c + r * glm::vec2(std::sin(a), std::cos(a));
}

class SteeringWheelTest : public sctest::TestWorld {
protected:
  SteeringWheelTest() {
    sc::Pointer::reset();
    sc::DriveInput::reset();
    canvas_ = &world.createObject("Canvas");
    canvas_->addComponent<sc::Canvas>();
    world.system<sc::UiInputSystem>();
    sc::GameObject& o = world.createObject("Wheel", canvas_);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.position = kCentre;
    r.size = {300, 300};
    o.addComponent<sc::Image>().shape = "wheel";
    wheel_ = &o.addComponent<sc::SteeringWheel>();
    frames(1);
  }
  ~SteeringWheelTest() override {
    sc::Pointer::reset();
    sc::DriveInput::reset();
  }
  void pointer(bool held, glm::vec2 at) {
    sc::Pointer::set(held, at);
    frames(1);
  }
  // Drags from the first clock position through the others in small steps, as a hand does.
  void dragClock(std::vector<float> path) {
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
      for (int k = 0; k <= 10; ++k)
        wheel_->drag(around(kCentre, path[i] + (path[i + 1] - path[i]) * float(k) / 10.0f));
  }

  static constexpr glm::vec2 kCentre{1500, 300};
  sc::GameObject* canvas_ = nullptr;
  sc::SteeringWheel* wheel_ = nullptr;
};

TEST_F(SteeringWheelTest, turning_round_the_centre_maps_to_steer_up_to_full_lock) {
  struct Case {
    const char* what;
    std::vector<float> path;  // clock degrees the pointer moves through
    float angle;
  };
  const Case cases[] = {
      {"a quarter turn clockwise", {0, 90}, 90},
      {"a quarter turn anticlockwise", {0, -90}, -90},
      {"past full lock stops there", {0, 90, 180, 200}, 135},
      {"and turning back moves it at once", {0, 90, 180, 200, 150}, 85},
      {"across nine o'clock, where the direction wraps", {-60, -120}, -60},
      {"round and back again", {30, 120, 60}, 30},
  };
  for (const Case& c : cases) {
    wheel_->Reset();
    wheel_->press(around(kCentre, c.path.front()), kCentre, 150);
    dragClock(c.path);
    EXPECT_NEAR(wheel_->angle, c.angle, 0.01f) << c.what;
    EXPECT_NEAR(sc::DriveInput::get().steer, c.angle / 135.0f, 1e-4f) << c.what;
    EXPECT_NEAR(wheel_->steer(), c.angle / 135.0f, 1e-4f) << c.what;
    wheel_->release();
  }
}

TEST_F(SteeringWheelTest, the_middle_of_the_wheel_does_not_turn_it) {
  wheel_->press(kCentre + glm::vec2(5, 0), kCentre, 150);
  wheel_->drag(kCentre + glm::vec2(0, -8));  // from 3 to 6 o'clock, but inside the dead zone
  EXPECT_EQ(wheel_->angle, 0.0f);
  // Leaving the middle, it takes up from there without a jump.
  wheel_->drag(around(kCentre, 180));
  wheel_->drag(around(kCentre, 200));
  EXPECT_NEAR(wheel_->angle, 20.0f, 0.01f);
}

TEST_F(SteeringWheelTest, a_drag_through_the_ui_steers_and_letting_go_springs_back) {
  wheel_->returnSpeed = 360.0f;
  pointer(true, around(kCentre, 0));
  for (float clock = 10; clock <= 90; clock += 10) pointer(true, around(kCentre, clock));
  EXPECT_NEAR(sc::DriveInput::get().steer, 90.0f / 135.0f, 1e-4f);
  // Dragged off the wheel it still follows the hand.
  pointer(true, around(kCentre, 120, 400));
  EXPECT_NEAR(wheel_->angle, 120.0f, 0.01f);

  pointer(false, around(kCentre, 120, 400));
  EXPECT_FALSE(wheel_->held());
  // 360 degrees a second at 0.02 s a frame: 7.2 degrees a frame back towards the centre.
  const float before = wheel_->angle;
  frames(1);
  EXPECT_NEAR(wheel_->angle, before - 7.2f, 0.01f);
  EXPECT_NEAR(sc::DriveInput::get().steer, wheel_->angle / 135.0f, 1e-4f);
  frames(30);
  EXPECT_EQ(wheel_->angle, 0.0f);
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f);
}

TEST_F(SteeringWheelTest, keys_steer_while_the_wheel_rests_and_take_over_once_it_is_centred) {
  sc::DriveInput::setSteer(-0.7f);
  frames(5);
  pointer(true, {200, 900});  // a press elsewhere
  pointer(false, {200, 900});
  EXPECT_EQ(sc::DriveInput::get().steer, -0.7f);

  pointer(true, around(kCentre, 0));
  pointer(true, around(kCentre, 20));
  pointer(false, around(kCentre, 20));
  frames(10);  // back in the centre
  sc::DriveInput::setSteer(0.5f);
  frames(5);
  EXPECT_EQ(sc::DriveInput::get().steer, 0.5f);
}

TEST_F(SteeringWheelTest, hiding_a_turned_wheel_centres_it_and_straightens_the_car) {
  pointer(true, around(kCentre, 0));
  pointer(true, around(kCentre, 40));
  ASSERT_GT(sc::DriveInput::get().steer, 0.2f);
  canvas_->setActive(false);
  EXPECT_EQ(wheel_->angle, 0.0f);
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f);
  pointer(true, around(kCentre, 80));
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f) << "a hidden wheel takes no drag";
}

}  // namespace
