#include "platform/debug/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameStats, median_and_95th_percentile_are_nearest_rank_frame_times) {
  struct Case {
    const char* name;
    std::vector<double> frames;  // milliseconds, all within the last second
    double median, p95;
  };
  const std::vector<Case> cases = {
      {"none yet", {}, 0, 0},
      {"one frame", {16}, 16, 16},
      {"even count takes the lower middle", {10, 40, 20, 30}, 20, 40},
      {"one slow frame in twenty is the 95th percentile",
       {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 90},
       16,
       16},
      {"two slow frames in twenty reach it",
       {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 80, 90},
       16,
       80},
  };
  for (const Case& c : cases) {
    sc::FrameStats s;
    double now = 10.0;
    for (double ms : c.frames) s.add(now += 0.01, ms / 1000.0);
    EXPECT_EQ(s.count(), c.frames.size()) << c.name;
    EXPECT_DOUBLE_EQ(s.median() * 1000.0, c.median) << c.name;
    EXPECT_DOUBLE_EQ(s.percentile95() * 1000.0, c.p95) << c.name;
  }
}

TEST(FrameStats, frames_older_than_a_second_drop_out) {
  sc::FrameStats s;
  s.add(0.0, 0.5);  // a hitch at start
  s.add(0.5, 0.5);
  for (int i = 1; i <= 10; ++i) s.add(0.5 + i * 0.1, 0.1);
  // At 1.5 s the frame that ended at 0.5 s is exactly a second old: gone, with the first.
  EXPECT_EQ(s.count(), 10u);
  EXPECT_DOUBLE_EQ(s.percentile95(), 0.1);
}

}  // namespace
