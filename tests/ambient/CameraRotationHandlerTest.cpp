/*
 * Checks how a drag or an idle spin turns a target object and how a camera pivot trails after it.
 * The fixture wires a fresh component to a pivot and a target; the tests then set the static
 * pointer state, step the world by hand and read headings back through yaw. Pointer state has to
 * be set before the step that is meant to see it.
 */
#include "ambient/CameraRotationHandler.h"
#include "platform/input/Pointer.h"
#include "platform/scene/Transform.h"
#include "support/TestWorld.h"

#include <cmath>

namespace {

using game::CameraRotationHandler;

class CameraRotationHandlerTest : public sctest::TestWorld {
protected:
  CameraRotationHandlerTest() {
    // The pointer state is static and outlives the fixture, so it is cleared on both sides of a
    // test; a button left held would turn the next test's idle frames into drags.
    sc::Pointer::reset();
    pivot = &world.createObject("Pivot");
    target = &world.createObject("Target");
    cam = &world.createObject("Orbit").addComponent<CameraRotationHandler>();
    cam->cameraParentPivot = pivot;
    cam->targetObject = target;
  }
  ~CameraRotationHandlerTest() override { sc::Pointer::reset(); }

  // Signed heading of an object about world up, in degrees.
  static float yaw(const sc::GameObject* o) {
    // With x before z, +Z reads 0 and +X reads 90. The result lies between -180 and 180, so
    // expected headings have to stay inside that range.
    const glm::vec3 f = o->transform().forward();
    return glm::degrees(std::atan2(f.x, f.z));
  }

  sc::GameObject* pivot = nullptr;
  sc::GameObject* target = nullptr;
  CameraRotationHandler* cam = nullptr;
};

TEST_F(CameraRotationHandlerTest,
       the_pivot_follows_the_target_by_speed_times_frame_time_at_most_all_the_way) {
  // The share of the way covered is speed times 0.02, held between 0 and 1: 10 gives 0.2 of 90,
  // which is 18; 100 gives 2, cut to 1; -10 is cut to 0. The pivot has to read the target before
  // its idle turn, since 90.2 degrees at speed 10 would give 18.04 and fail.
  struct Case {
    float speed;
    float expectedPivotYaw;  // after one 0.02 s frame towards a target at 90
  } cases[] = {{10, 18}, {25, 45}, {100, 90}, {-10, 0}};
  for (const Case& c : cases) {
    pivot->transform().setEulerAngles({0, 0, 0});
    target->transform().setEulerAngles({0, 90, 0});
    cam->cameraSpeed = c.speed;
    world.step(0.02);
    EXPECT_NEAR(yaw(pivot), c.expectedPivotYaw, 1e-3f) << c.speed;
  }
}

TEST_F(CameraRotationHandlerTest,
       the_target_turns_by_itself_at_camera_speed_while_the_button_is_up) {
  cam->cameraSpeed = 30.0f;
  frames(50);
  EXPECT_NEAR(yaw(target), 30.0f, 1e-3f);
}

TEST_F(CameraRotationHandlerTest,
       a_press_frame_turns_nothing_a_drag_turns_a_degree_per_five_pixels) {
  cam->cameraSpeed = 30.0f;
  target->transform().setEulerAngles({0, 90, 0});
  sc::Pointer::set(true, {100, 300});
  world.step(0.02);
  EXPECT_NEAR(yaw(target), 90.0f, 1e-3f);
  EXPECT_GT(yaw(pivot), 0.0f);  // the pivot still follows in the press frame
  // Only the horizontal move counts: 100 to 150 is 50 pixels, so 10 degrees, and the later 150 to
  // 125 takes 5 degrees off again.
  sc::Pointer::setPosition({150, 320});
  world.step(0.02);
  EXPECT_NEAR(yaw(target), 100.0f, 1e-3f);
  sc::Pointer::setPosition({125, 0});
  world.step(0.02);
  EXPECT_NEAR(yaw(target), 95.0f, 1e-3f);
  sc::Pointer::setHeld(false);
  world.step(0.02);
  EXPECT_NEAR(yaw(target), 95.6f, 1e-3f);  // the idle turn is back in the first frame after
}

TEST_F(CameraRotationHandlerTest, with_no_camera_speed_a_drag_turns_the_target_but_not_the_camera) {
  cam->cameraSpeed = 0.0f;
  frames(20);
  EXPECT_NEAR(yaw(target), 0.0f, 1e-4f);
  sc::Pointer::set(true, {0, 0});
  world.step(0.02);
  sc::Pointer::setPosition({100, 0});
  world.step(0.02);
  EXPECT_NEAR(yaw(target), 20.0f, 1e-3f);
  frames(20);
  EXPECT_NEAR(yaw(pivot), 0.0f, 1e-4f);
}

TEST_F(CameraRotationHandlerTest, a_frozen_game_stops_the_idle_turn_and_follow_but_not_a_drag) {
  cam->cameraSpeed = 30.0f;
  target->transform().setEulerAngles({0, 40, 0});
  world.clock().setTimeScale(0);
  frames(10);
  EXPECT_NEAR(yaw(target), 40.0f, 1e-3f);
  EXPECT_NEAR(yaw(pivot), 0.0f, 1e-4f);
  sc::Pointer::set(true, {500, 0});
  world.step(0.02);
  sc::Pointer::setPosition({450, 0});
  world.step(0.02);
  EXPECT_NEAR(yaw(target), 30.0f, 1e-3f);
  EXPECT_NEAR(yaw(pivot), 0.0f, 1e-4f);
}

TEST_F(CameraRotationHandlerTest, a_button_already_held_when_it_starts_does_not_jump_the_camera) {
  cam->cameraSpeed = 0.0f;
  sc::Pointer::set(true, {900, 0});
  world.step(0.02);  // pressed here: a plain press
  cam->setEnabled(false);
  // If the position remembered at 900 were still in use on return, these 600 pixels would turn the
  // target by 120 degrees.
  sc::Pointer::setPosition({1500, 0});
  world.step(0.02);
  cam->setEnabled(true);
  world.step(0.02);  // held all along, but this component saw no press since it came back
  EXPECT_NEAR(yaw(target), 0.0f, 1e-4f);
  sc::Pointer::setPosition({1505, 0});
  world.step(0.02);
  EXPECT_NEAR(yaw(target), 1.0f, 1e-3f);
}

}  // namespace
