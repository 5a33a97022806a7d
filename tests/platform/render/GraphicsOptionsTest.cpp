/*
 * Checks the rules that turn a player's graphics settings into what is drawn: words into
 * antialiasing choices, the automatic choice into a real one for the renderer at hand, and a
 * render scale into its allowed range. Each test is a table of inputs and expected results run
 * through free functions, so no window or GL context is needed. The tests share no state and can
 * run in any order.
 */
#include "platform/render/GraphicsOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GraphicsOptions, words_name_each_choice_and_read_back) {
  const struct {
    const char* word;
    // An empty optional marks a word that must be refused. "4x " with its trailing space is one,
    // so the parser must not trim, while "Automatic" and "FXAA" show that capitals are accepted.
    std::optional<sc::Antialiasing> choice;
  } cases[] = {
      {"auto", sc::Antialiasing::Automatic},
      {"Automatic", sc::Antialiasing::Automatic},
      {"off", sc::Antialiasing::Off},
      {"0", sc::Antialiasing::Off},
      {"none", sc::Antialiasing::Off},
      {"edge", sc::Antialiasing::EdgeFilter},
      {"FXAA", sc::Antialiasing::EdgeFilter},
      {"2x", sc::Antialiasing::Msaa2},
      {"2", sc::Antialiasing::Msaa2},
      {"4x", sc::Antialiasing::Msaa4},
      {"4", sc::Antialiasing::Msaa4},
      {"8x", std::nullopt},
      {"", std::nullopt},
      {"4x ", std::nullopt},
      {"on", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(sc::parseAntialiasing(c.word), c.choice) << c.word;
  // Every name the program writes must parse back to the same choice, or a stored setting would
  // change when read again.
  for (sc::Antialiasing a :
       {sc::Antialiasing::Automatic, sc::Antialiasing::Off, sc::Antialiasing::EdgeFilter,
        sc::Antialiasing::Msaa2, sc::Antialiasing::Msaa4})
    EXPECT_EQ(sc::parseAntialiasing(sc::antialiasingName(a)), a) << sc::antialiasingName(a);
}

TEST(GraphicsOptions, automatic_is_the_edge_filter_on_software_and_4x_on_a_graphics_card) {
  const struct {
    const char* renderer;
    sc::Antialiasing automatic;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", sc::Antialiasing::EdgeFilter},
      {"softpipe", sc::Antialiasing::EdgeFilter},
      {"Software Rasterizer (swrast)", sc::Antialiasing::EdgeFilter},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", sc::Antialiasing::Msaa4},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", sc::Antialiasing::Msaa4},
      {"", sc::Antialiasing::Msaa4},
  };
  // The AMD renderer string also contains "LLVM", so that word alone must not count as software
  // drawing. An empty renderer string is treated as a graphics card.
  for (const auto& c : cases) {
    EXPECT_EQ(sc::effectiveAntialiasing(sc::Antialiasing::Automatic, c.renderer), c.automatic)
        << c.renderer;
    // A choice made by the player stands whatever the renderer.
    for (sc::Antialiasing a : {sc::Antialiasing::Off, sc::Antialiasing::EdgeFilter,
                               sc::Antialiasing::Msaa2, sc::Antialiasing::Msaa4})
      EXPECT_EQ(sc::effectiveAntialiasing(a, c.renderer), a) << c.renderer;
  }
  EXPECT_EQ(sc::samplesOf(sc::Antialiasing::Msaa4), 4);
  EXPECT_EQ(sc::samplesOf(sc::Antialiasing::Msaa2), 2);
  // The edge filter works without multisampling, so it asks for 0 samples, just as Off does.
  EXPECT_EQ(sc::samplesOf(sc::Antialiasing::EdgeFilter), 0);
  EXPECT_EQ(sc::samplesOf(sc::Antialiasing::Off), 0);
}

TEST(GraphicsOptions, a_render_scale_is_held_to_half_and_full_size) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float in, out;
  } cases[] = {{1.0f, 1.0f},  {0.75f, 0.75f}, {0.5f, 0.5f}, {0.2f, 0.5f}, {0.0f, 0.5f},
               {-3.0f, 0.5f}, {1.5f, 1.0f},   {inf, 1.0f},  {-inf, 0.5f}, {std::nanf(""), 1.0f}};
  // The comparison is exact. NaN needs its own care, since each ordered comparison with it is
  // false and a plain clamp can let it through; here it must become full size, 1.0.
  for (const auto& c : cases) EXPECT_EQ(sc::clampRenderScale(c.in), c.out) << c.in;
}

}  // namespace
