/*
 * Feeds timed key states to a KeyWatch and checks which frame it refuses first. Each case has a
 * fresh watch with a reaction time of 0.15 s, and its frames go in by rising time, because a
 * change is judged by the time since the one before.
 */
#include "app/KeyWatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The state lists throttle, steer and brake, in that order.
struct Held {
  double t;
  sc::DriveState in;
};

TEST(KeyWatch, passes_key_values_at_a_persons_pace_and_catches_the_first_breach) {
  // In doubles 1.15 - 1.0 comes out just under 0.15, yet that change must pass, so the watch has
  // to allow for rounding.
  struct Case {
    const char* name;
    std::vector<Held> frames;
    int breachAt;  // index of the first frame refused, -1 for none
  } cases[] = {
      {"keys_held_and_changed_slowly",
       {{0.0, {0, 0, 0}},
        {0.16, {1, -1, 0}},
        {0.2, {1, -1, 0}},
        {0.32, {-1, 1, 1}},
        {0.48, {0, 0, 1}}},
       -1},
      {"a_change_exactly_a_reaction_time_later", {{1.0, {0, 0, 0}}, {1.15, {1, 0, 0}}}, -1},
      {"half_a_steer", {{0.0, {0, 0, 0}}, {0.2, {0, 0.5f, 0}}}, 1},
      {"a_part_throttle", {{0.0, {0.3f, 0, 0}}}, 0},
      {"brake_has_no_minus", {{0.0, {0, 0, -1}}}, 0},
      {"not_a_number", {{0.0, {0, NAN, 0}}}, 0},
      {"a_change_too_soon", {{0.0, {0, 0, 0}}, {0.2, {1, 0, 0}}, {0.3, {1, 1, 0}}}, 2},
      {"a_tap_and_back_too_soon", {{0.0, {0, 0, 0}}, {0.2, {0, 0, 1}}, {0.24, {0, 0, 0}}}, 2},
      {"the_first_change_counts_from_the_start", {{5.0, {0, 0, 0}}, {5.1, {0, 1, 0}}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::KeyWatch watch(0.15);
    int refused = -1;
    for (size_t i = 0; i < c.frames.size(); ++i)
      if (!watch.observe(c.frames[i].t, c.frames[i].in) && refused < 0)
        refused = static_cast<int>(i);
    EXPECT_EQ(refused, c.breachAt) << watch.why();
    EXPECT_EQ(watch.why().empty(), c.breachAt < 0);
    // Once breached it stays so: the first breach is what the run reports.
    if (c.breachAt >= 0) {
      EXPECT_FALSE(watch.observe(100.0, {0, 0, 0}));
    }
  }
}

}  // namespace
