/*
 * Checks how a gravity reading becomes a steering value from -1 to 1, and how a stored reading is
 * kept or dropped. The first test passes readings straight to steerFor. The second goes through
 * set, steer and clear, which share static state, so it clears that state at both ends.
 */
#include "platform/motion/TiltInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A device held upright and turned by this many degrees clockwise (to the right), tipped back
// so that only `upright` of gravity lies in the screen's plane.
glm::vec3 turned(float degrees, float upright = 1.0f) {
  // The part of gravity that leaves the screen's plane goes to z, so the reading keeps a length of
  // 9.8 whatever upright is. With upright at 0.5, half of it stays in the plane.
  const float r = glm::radians(degrees), g = 9.8f;
  return {-std::sin(r) * g * upright, std::cos(r) * g * upright,
          g * std::sqrt(1.0f - upright * upright)};
}

// The first 2 degrees are dead and full lock is at 30, so the steer grows over the 28 between
// them: 9 degrees give (9 - 2) / 28 = 0.25, and 16 give 14 / 28 = 0.5.
TEST(TiltInput, turning_the_device_like_a_wheel_steers_with_a_dead_zone_and_full_lock) {
  struct Case {
    const char* name;
    glm::vec3 reading;
    float steer;
  } cases[] = {
      {"level", turned(0), 0.0f},
      {"inside the dead zone", turned(1.5f), 0.0f},
      {"a little right", turned(9), 7.0f / 28.0f},
      {"a little left", turned(-9), -7.0f / 28.0f},
      {"full lock", turned(30), 1.0f},
      {"past full lock", turned(75), 1.0f},
      {"tipped back halfway still turns", turned(16, 0.5f), 0.5f},
      {"lying flat has no direction", turned(45, 0.1f), 0.0f},
      {"upside down is past full lock", turned(-170), -1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(sc::TiltInput::steerFor(c.reading), c.steer, 1e-4f) << c.name;
}

TEST(TiltInput, a_reading_steers_until_it_is_cleared_and_a_bad_one_is_ignored) {
  sc::TiltInput::clear();
  EXPECT_FALSE(sc::TiltInput::available());
  EXPECT_EQ(sc::TiltInput::steer(), 0.0f);
  sc::TiltInput::set(turned(30));
  EXPECT_TRUE(sc::TiltInput::available());
  EXPECT_FLOAT_EQ(sc::TiltInput::steer(), 1.0f);
  // A single NaN component makes the whole reading bad, although the other two are ordinary
  // numbers.
  sc::TiltInput::set({std::numeric_limits<float>::quiet_NaN(), 9.8f, 0});
  EXPECT_FLOAT_EQ(sc::TiltInput::steer(), 1.0f) << "the last good reading stays";
  sc::TiltInput::clear();
  EXPECT_FALSE(sc::TiltInput::available());
  EXPECT_EQ(sc::TiltInput::steer(), 0.0f);
}

}  // namespace
