/*
 * Checks the loop that reads interleaved 16-bit samples at a variable pitch. The caller owns the
 * read position, and the function moves it on, so successive calls continue where the last one
 * stopped. Expected values follow from a simple ramp, where the value of a frame reveals the
 * position it was read from.
 */
#include "platform/audio/Resampler.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A stereo ramp: left 0, 100, 200, ...; right the negative.
std::vector<std::int16_t> ramp(std::size_t frames) {
  // Keep the clip at 328 frames or fewer: frame 327 holds 32700, and the next would not fit in 16
  // bits.
  std::vector<std::int16_t> v;
  for (std::size_t i = 0; i < frames; ++i) {
    v.push_back(std::int16_t(i * 100));
    v.push_back(std::int16_t(-int(i) * 100));
  }
  return v;
}

TEST(Resampler, pitch_reads_the_clip_faster_or_slower_and_loops_at_its_end) {
  const auto pcm = ramp(8);
  struct Case {
    float pitch;
    std::vector<std::int16_t> left;
  };
  const Case cases[] = {
      {1.0f, {0, 100, 200, 300, 400, 500, 600, 700, 0, 100}},
      {2.0f, {0, 200, 400, 600, 0, 200, 400, 600, 0, 200}},
      // Half speed: between samples it interpolates, and the last one leads back to the first.
      {0.5f, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450}},
  };
  for (const Case& c : cases) {
    double pos = 0.0;
    // Filled with 1, which no expected value equals, so a frame left unwritten shows up.
    std::vector<std::int16_t> out(20, 1);
    sc::Resampler::loop(pcm.data(), 8, 2, pos, c.pitch, out.data(), 10);
    for (std::size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(out[2 * i], c.left[i]) << "pitch " << c.pitch << " frame " << i;
      EXPECT_EQ(out[2 * i + 1], -c.left[i]) << "pitch " << c.pitch << " frame " << i;
    }
  }
  // The half-speed case above ends at position 4.5 and never crosses the loop point, so it is
  // tested here. One step from 7.5 gives 8.5, which wraps to 0.5 in a clip of 8 frames.
  double pos = 7.5;
  std::int16_t out[2];
  sc::Resampler::loop(pcm.data(), 8, 2, pos, 1.0f, out, 1);
  EXPECT_EQ(out[0], 350) << "halfway from the last frame back to the first";
  EXPECT_DOUBLE_EQ(pos, 0.5);
}

TEST(Resampler, bad_pitch_or_position_never_reads_outside_the_clip) {
  const auto pcm = ramp(4);
  std::vector<std::int16_t> out(8, 7);
  double pos = 1e9;
  sc::Resampler::loop(pcm.data(), 4, 2, pos, 1.0f, out.data(), 4);
  EXPECT_EQ(out[0], 0) << "a position past the end starts again";
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    // The 7s must survive: with an unusable pitch the function writes nothing to the output.
    std::vector<std::int16_t> untouched(8, 7);
    pos = 0.0;
    sc::Resampler::loop(pcm.data(), 4, 2, pos, bad, untouched.data(), 4);
    EXPECT_EQ(untouched[0], 7) << "pitch " << bad;
  }
}

}  // namespace
