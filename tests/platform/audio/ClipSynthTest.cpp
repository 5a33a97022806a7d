/*
 * Checks the clips that are generated in code: their length, loudness, sample range and loop
 * points, and how scene clip names are matched to them. The tests ask for clips by name and
 * measure the samples they get back, so no sound files or audio device are involved.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Root mean square, a measure of loudness. The sum is kept in double to limit rounding over long
// clips, and an empty clip gives 0 instead of a division by zero.
double rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

TEST(ClipSynth, every_built_in_clip_is_audible_in_range_and_as_long_as_announced) {
  struct Case {
    const char* name;
    double seconds;
    bool loops;
  };
  const Case cases[] = {{"siren", 2.0, true},  {"click", 0.06, false},   {"whoosh", 0.6, false},
                        {"engine", 1.0, true}, {"typing", 0.035, false}, {"fanfare", 1.6, false},
                        {"music", 8.0, true},  {"rain", 2.0, true},      {"shot", 0.35, false}};
  // Adding a built-in without a row here fails the test, so the table stays complete.
  ASSERT_EQ(sc::ClipSynth::builtIns().size(), std::size(cases));
  for (const Case& c : cases) {
    for (int rate : {44100, 48000}) {
      const sc::ClipSynth::Clip clip = sc::ClipSynth::make(c.name, rate);
      // Lengths may be off by one sample, since not all are whole numbers of samples: 0.035 s at
      // 44100 Hz is 1543.5.
      EXPECT_NEAR(clip.seconds(), c.seconds, 1.0 / rate) << c.name << " at " << rate;
      EXPECT_NEAR(sc::ClipSynth::length(c.name), c.seconds, 1e-9) << c.name;
      EXPECT_EQ(clip.loopable, c.loops) << c.name;
      EXPECT_GT(rms(clip.samples), 0.02) << c.name << " is silent";
      const auto [lo, hi] = std::minmax_element(clip.samples.begin(), clip.samples.end());
      EXPECT_GE(*lo, -1.0f) << c.name;
      EXPECT_LE(*hi, 1.0f) << c.name;
    }
  }
}

TEST(ClipSynth, looping_clips_end_where_they_begin) {
  for (const char* name : {"siren", "engine", "music", "rain"}) {
    const auto s = sc::ClipSynth::make(name).samples;
    // The jump across the loop point is no bigger than the clip's usual step between samples.
    double step = 0;
    // Finds the largest step between neighbouring samples. A larger jump from the last sample to
    // the first would be heard as a click on each pass.
    for (std::size_t i = 1; i < s.size(); ++i)
      step = std::max(step, double(std::fabs(s[i] - s[i - 1])));
    EXPECT_LE(std::fabs(s.front() - s.back()), step + 1e-6) << name;
  }
}

// Matching ignores case and looks inside the name. When several words fit, their priority counts:
// "FireTruckSiren" is a siren although "truck_idle" is an engine. Names that match nothing fall
// back to the click.
TEST(ClipSynth, scene_clip_names_map_to_the_built_in_they_describe) {
  const std::pair<const char*, const char*> cases[] = {
      {"SirenSound", "siren"},  {"policeSiren", "siren"},    {"Click", "click"},
      {"ButtonTap", "click"},   {"EngineLoop", "engine"},    {"truck_idle", "engine"},
      {"typing", "typing"},     {"KeyTick", "typing"},       {"LevelComplete", "fanfare"},
      {"coin", "fanfare"},      {"bgMusic", "music"},        {"MenuTheme", "music"},
      {"whoosh", "whoosh"},     {"RainLoop", "rain"},        {"WaterHose", "rain"},
      {"GunShot", "shot"},      {"FireTruckSiren", "siren"}, {"", "click"},
      {"zzz-unknown", "click"},
  };
  for (const auto& [name, want] : cases)
    EXPECT_EQ(sc::ClipSynth::canonicalName(name), want) << name;
}

}  // namespace
