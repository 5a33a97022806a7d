/*
 * Checks the stick that makes a robot walk a wanted way over the ground, given where the camera
 * looks. The first test compares fixed cases, and the second sends the stick back through
 * walked(), which does the opposite turn, and compares the result with the way asked for. Both
 * cover the analog stick and the eight-way keys.
 */
#include "app/WalkStick.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// Where a stick walks under a camera, as the robot's character controller reads it.
glm::vec2 walked(glm::vec3 cameraForward, glm::vec2 stick) {
  // North stands in when the camera looks straight down, since its flat forward then has no length
  // to normalise.
  glm::vec2 f(0, 1);
  if (glm::length(glm::vec2(cameraForward.x, cameraForward.z)) > 1e-4f)
    f = glm::normalize(glm::vec2(cameraForward.x, cameraForward.z));
  // A quarter turn clockwise seen from above: facing north (0, 1) gives east (1, 0).
  const glm::vec2 right(f.y, -f.x);
  return right * stick.x + f * stick.y;
}

// The length of the wanted way does not matter: (3, 0) gives the stick (1, 0). Keys are whole
// steps, so a diagonal is (1, 1) and not a unit vector. With the camera 20 degrees right of north,
// north lies within 22.5 degrees of up and gives up alone; at 30 degrees it is nearer to up and
// left.
TEST(WalkStick, the_stick_for_a_way_turns_with_the_camera) {
  struct Case {
    const char* name;
    glm::vec3 camera;
    glm::vec2 want;
    bool keys;
    glm::vec2 stick;
  } cases[] = {
      {"camera north, walk north", {0, 0, 1}, {0, 1}, false, {0, 1}},
      {"camera north, walk east", {0, 0, 1}, {3, 0}, false, {1, 0}},
      {"camera north, walk south", {0, 0, 1}, {0, -2}, false, {0, -1}},
      {"camera east, walk north is left", {1, 0, 0}, {0, 1}, false, {-1, 0}},
      {"camera west, walk north is right", {-1, 0, 0}, {0, 5}, false, {1, 0}},
      {"camera south-west looking down, walk north-east is back",
       {-1, -2, -1},
       {1, 1},
       false,
       {0, -1}},
      {"camera 30 deg right of north, walk north",
       {0.5f, 0, 0.8660254f},
       {0, 1},
       false,
       {-0.5f, 0.8660254f}},
      {"keys: camera 20 deg right of north, walk north is up",
       {0.342f, 0, 0.9397f},
       {0, 1},
       true,
       {0, 1}},
      {"keys: camera 30 deg right of north, walk north is up and left",
       {0.5f, 0, 0.8660254f},
       {0, 1},
       true,
       {-1, 1}},
      {"keys: camera north, walk north-east is up and right", {0, 0, 1}, {1, 1}, true, {1, 1}},
      {"keys: camera east, walk south-west is back and right", {1, 0, 0}, {-1, -1}, true, {1, -1}},
      {"camera straight down reads the stick as north", {0, -1, 0}, {1, 0}, false, {1, 0}},
      {"no way, no stick", {0, 0, 1}, {0, 0}, false, {0, 0}},
      {"keys: no way, no keys", {1, 0, 0}, {0, 0}, true, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec2 got = app::walkStick(c.camera, c.want, c.keys);
    EXPECT_NEAR(got.x, c.stick.x, 1e-4f);
    EXPECT_NEAR(got.y, c.stick.y, 1e-4f);
  }
}

TEST(WalkStick, under_any_camera_heading_the_robot_walks_the_way_wanted) {
  for (int cam = 0; cam < 24; ++cam)
    for (int way = 0; way < 16; ++way) {
      // Without the extra 0.1 rad, the angle between way and camera would be a multiple of 7.5
      // degrees and could hit 22.5, a tie between two key ways.
      const float a = cam * kPi / 12.0f, b = way * kPi / 8.0f + 0.1f;
      const glm::vec3 camera(std::sin(a), -0.4f, std::cos(a));
      const glm::vec2 want(std::sin(b), std::cos(b));
      SCOPED_TRACE(testing::Message() << "camera " << cam * 15 << " deg, way " << b);
      const glm::vec2 analog = walked(camera, app::walkStick(camera, want, false));
      EXPECT_NEAR(glm::dot(glm::normalize(analog), want), 1.0f, 1e-4f);
      // Keys give the nearest of eight ways: never more than 22.5 degrees off.
      const glm::vec2 keys = app::walkStick(camera, want, true);
      // Two zeros would pass these checks, but normalising them gives NaN, which fails the
      // comparison below.
      EXPECT_TRUE(std::abs(keys.x) == 0 || std::abs(keys.x) == 1);
      EXPECT_TRUE(std::abs(keys.y) == 0 || std::abs(keys.y) == 1);
      EXPECT_GE(glm::dot(glm::normalize(walked(camera, keys)), want),
                std::cos(22.5f * kPi / 180.0f) - 1e-4f);
    }
}

}  // namespace
