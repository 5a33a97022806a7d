/*
 * Checks how the ad service is picked from a flag and the settings store, what the pick does to
 * the simulated network's settings, and which values the command line accepts.
 */
#include "app/AdChoice.h"
#include "app/Options.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AdChoice, the_flag_wins_then_a_valid_stored_choice_then_the_simulated_network) {
  struct Case {
    const char* flag;
    const char* stored;  // nullptr: nothing stored
    const char* chosen;
  };
  const Case cases[] = {
      {"", nullptr, "simulated"},     {"", "none", "none"},
      {"", "simulated", "simulated"}, {"simulated", "none", "simulated"},
      {"none", nullptr, "none"},      {"", "no-such-network", "simulated"},
  };
  for (const Case& c : cases) {
    auto store = sc::SettingsStore::inMemory();
    if (c.stored) store->setString(app::kAdServiceKey, c.stored);
    EXPECT_EQ(app::chooseAdService(c.flag, *store), c.chosen)
        << "flag \"" << c.flag << "\", stored " << (c.stored ? c.stored : "nothing");
    // Choosing only reads the store: even the unknown name stays there.
    if (c.stored) EXPECT_EQ(store->getString(app::kAdServiceKey), c.stored) << "left as it was";
  }
}

TEST(AdChoice, none_never_fills_and_simulated_keeps_the_settings_it_was_given) {
  sc::SimulatedAdSettings none;
  app::applyAdService("none", none);
  EXPECT_FALSE(none.fill);
  EXPECT_EQ(none.error, "NO_FILL");
  sc::SimulatedAdSettings sim;
  sim.latency = 2.0;
  app::applyAdService("simulated", sim);
  EXPECT_TRUE(sim.fill);
  EXPECT_DOUBLE_EQ(sim.latency, 2.0);
}

TEST(AdChoice, the_ads_option_takes_simulated_or_none_only) {
  for (const char* v : {"simulated", "none"}) {
    app::Options o;
    // parseOptions takes writable char pointers, which string literals cannot give, so the
    // arguments live in strings that outlast the call.
    std::string a0 = "sirencity", a1 = "--ads", a2 = v;
    char* argv[] = {a0.data(), a1.data(), a2.data()};
    EXPECT_EQ(app::parseOptions(3, argv, o), -1);
    EXPECT_EQ(o.ads, v);
  }
  app::Options o;
  std::string a0 = "sirencity", a1 = "--ads", a2 = "real";
  char* argv[] = {a0.data(), a1.data(), a2.data()};
  ::testing::internal::CaptureStderr();
  // A refused value returns 2 and names the option on stderr, where an accepted one returns -1.
  EXPECT_EQ(app::parseOptions(3, argv, o), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("--ads"), std::string::npos);
}

}  // namespace
