#include "ambient/HeliFanRotation.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

#include <cmath>

namespace {

using game::HeliFanRotation;

class HeliFanRotationTest : public sctest::TestWorld {
protected:
  HeliFanRotation& rotor(int axis, float speed, bool slowing) {
    sc::GameObject& o = world.createObject("rotor");
    auto& r = o.addComponent<HeliFanRotation>();
    r.HeliAxisToRotate = axis;
    r.Speed = speed;
    r.IsSlowing = slowing;
    return r;
  }
};

bool sameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

TEST_F(HeliFanRotationTest, an_x_rotor_changes_its_rate_by_5000_per_second_within_its_limits) {
  struct Case {
    float speed;
    bool slowing;
    float dt;
    float expected;
  } cases[] = {
      {100, true, 0.05f, -150},   // the step that crosses 0 overshoots
      {-150, true, 0.05f, -150},  // below 0 it spins down no further
      {-150, false, 0.05f, 100},  // and spins up again from there
      {10000, true, 0.02f, 9900},   {10000, false, 0.02f, 10100},  // 10000 is still "10000 or less"
      {10100, false, 0.02f, 10100},                                // above the full rate it stops
      {0, true, 0.02f, -100},
  };
  for (const Case& c : cases) {
    HeliFanRotation& r = rotor(HeliFanRotation::X, c.speed, c.slowing);
    world.step(c.dt);
    EXPECT_NEAR(r.Speed, c.expected, 1e-3f) << c.speed << (c.slowing ? " slowing" : " free");
  }
}

TEST_F(HeliFanRotationTest, the_angle_grows_by_the_rate_the_frame_started_with) {
  HeliFanRotation& r = rotor(HeliFanRotation::X, 100, true);
  world.step(0.05);
  EXPECT_NEAR(r.angle(), 5.0, 1e-4);  // 0.05 * 100, not 0.05 * -150
  world.step(0.05);
  EXPECT_NEAR(r.angle(), 5.0 - 7.5, 1e-4);
  EXPECT_TRUE(sameRotation(r.transform().localRotation(), sc::quatFromEuler({-2.5f, 0, 0})));
}

TEST_F(HeliFanRotationTest, an_x_rotor_spins_down_in_two_seconds_and_back_up_in_two) {
  HeliFanRotation& r = rotor(HeliFanRotation::X, 10000, true);
  frames(100);
  EXPECT_NEAR(r.Speed, 0.0f, 1e-2f);
  frames(50);
  EXPECT_NEAR(r.Speed, -100.0f, 1e-2f);  // one overshooting step, then it holds
  r.IsSlowing = false;
  frames(101);
  EXPECT_NEAR(r.Speed, 10000.0f, 1e-2f);
  frames(10);
  EXPECT_NEAR(r.Speed, 10100.0f, 1e-2f);
}

TEST_F(HeliFanRotationTest, each_axis_replaces_the_whole_local_rotation_and_y_z_ignore_slowing) {
  struct Case {
    int axis;
    glm::vec3 unit;  // the Euler axis the angle goes on
  } cases[] = {{HeliFanRotation::X, {1, 0, 0}},
               {HeliFanRotation::Y, {0, 1, 0}},
               {HeliFanRotation::Z, {0, 0, 1}}};
  for (const Case& c : cases) {
    HeliFanRotation& r = rotor(c.axis, 1000, true);
    // A tilt on the other axes, given by the scene, is lost on the first frame.
    r.transform().setLocalEulerAngles(glm::vec3(30, 40, 50) * (glm::vec3(1) - c.unit));
    frames(3, 0.01);
    EXPECT_TRUE(sameRotation(r.transform().localRotation(),
                             sc::quatFromEuler(c.unit * static_cast<float>(r.angle()))))
        << "axis " << c.axis;
    if (c.axis == HeliFanRotation::X)
      EXPECT_LT(r.Speed, 1000.0f);
    else
      EXPECT_EQ(r.Speed, 1000.0f) << "axis " << c.axis;
  }
}

TEST_F(HeliFanRotationTest, an_unknown_axis_leaves_the_rotation_alone_while_the_angle_grows) {
  HeliFanRotation& r = rotor(7, 1000, false);
  const glm::quat tilt = sc::quatFromEuler({10, 20, 30});
  r.transform().setLocalRotation(tilt);
  frames(5);
  EXPECT_TRUE(sameRotation(r.transform().localRotation(), tilt));
  EXPECT_NEAR(r.angle(), 100.0, 1e-3);
  EXPECT_EQ(r.Speed, 1000.0f);
}

TEST_F(HeliFanRotationTest, no_rotor_turns_while_the_game_is_frozen) {
  HeliFanRotation& x = rotor(HeliFanRotation::X, 500, true);
  HeliFanRotation& y = rotor(HeliFanRotation::Y, 500, false);
  world.clock().setTimeScale(0);
  frames(10);
  for (HeliFanRotation* r : {&x, &y}) {
    EXPECT_EQ(r->angle(), 0.0);
    EXPECT_EQ(r->Speed, 500.0f);
    EXPECT_TRUE(sameRotation(r->transform().localRotation(), glm::quat(1, 0, 0, 0)));
  }
}

TEST_F(HeliFanRotationTest, a_rotor_spinning_for_hours_keeps_an_exact_angle_and_pose) {
  HeliFanRotation& r = rotor(HeliFanRotation::Y, 10000, false);
  // Three hours of the longest frames: 1.08e8 degrees, 300000 whole turns, which a float angle
  // could not hold to within a few degrees.
  frames(32400, 1.0 / 3.0);
  EXPECT_NEAR(r.angle(), 1.08e8, 0.01);
  EXPECT_TRUE(sameRotation(r.transform().localRotation(), glm::quat(1, 0, 0, 0)));
}

}  // namespace
