#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Fixed steps the clock hands out in one frame, stopping at a bound so a runaway shows as a count
// rather than a hang.
int stepsThisFrame(sc::Clock& clock) {
  int n = 0;
  while (n < 1'000'000 && clock.takeFixedStep()) ++n;
  return n;
}

struct ScaleCase {
  const char* name;
  double scale;
  double frame;      // real seconds
  double keptScale;  // what timeScale() answers
  int steps;         // fixed steps due in the frame
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class TimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScale, never_owes_more_fixed_steps_than_the_cap_and_drops_the_rest) {
  const ScaleCase& c = GetParam();
  sc::Clock clock;
  clock.setTimeScale(c.scale);
  EXPECT_EQ(clock.timeScale(), c.keptScale);
  clock.advance(c.frame);
  EXPECT_TRUE(std::isfinite(clock.time()));
  EXPECT_EQ(stepsThisFrame(clock), c.steps);
  // Whatever was dropped is not owed later: back at normal speed, a normal frame is one step.
  clock.setTimeScale(1.0);
  clock.advance(0.02);
  EXPECT_EQ(stepsThisFrame(clock), 1);
}

constexpr int kCap = sc::Clock::kMaxFixedStepsPerFrame;
constexpr double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    EachScale, TimeScale,
    ::testing::Values(
        // Ordinary frames are stepped exactly as before the cap.
        ScaleCase{"normal", 1.0, 0.02, 1.0, 1}, ScaleCase{"a_long_stall", 1.0, 5.0, 1.0, 16},
        ScaleCase{"triple_speed", 3.0, 0.1, 3.0, 15}, ScaleCase{"paused", 0.0, 0.3, 0.0, 0},
        ScaleCase{"negative", -5.0, 0.3, 0.0, 0},
        // Scales past the top are held to it, and the frame's steps to the cap.
        ScaleCase{"the_top", 100.0, 0.3, 100.0, kCap},
        ScaleCase{"a_million", 1e6, 0.02, 100.0, kCap},
        ScaleCase{"1e300", 1e300, 0.02, 100.0, kCap},
        ScaleCase{"infinite", kInf, 0.02, 100.0, kCap},
        // NaN leaves the scale as it was.
        ScaleCase{"nan", std::nan(""), 0.02, 1.0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
