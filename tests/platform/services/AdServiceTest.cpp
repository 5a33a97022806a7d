/*
 * Tests the ad service's own part: recording calls, queueing events and handing them to subscribed
 * handlers. A simulated network with an unreachable latency is installed, so the events the
 * handlers see are those a test injects. Injected events wait in a queue until the world is
 * stepped, which is why a step stands between an injection and the check of what was heard.
 * Handlers are tied to an owner object and fall silent when it is destroyed.
 */
#include "platform/services/AdService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using sc::AdEvent;
using sc::AdFormat;

// A network that never answers on its own: only injected events reach the handlers.
sc::SimulatedAdSettings silent() {
  sc::SimulatedAdSettings s;
  // Latency is in seconds, so a billion of them puts every answer far beyond the few short frames
  // a test steps.
  s.latency = 1e9;
  return s;
}

class AdServiceTest : public sctest::TestWorld {
protected:
  AdServiceTest() {
    sc::AdService::install(std::make_unique<sc::SimulatedAdNetwork>(silent()));
    owner = &world.createObject("Listener");
  }
  // The service is process-wide, so it is taken out here to keep it from reaching into the next
  // test.
  ~AdServiceTest() override { sc::AdService::install(nullptr); }

  sc::AdService& ads() { return sc::AdService::current(); }
  // Records "format event unit" for every event of (format, event) that reaches owner.
  void listen(AdFormat f, AdEvent e) {
    // The owner passed here decides how long the handler lives. Listening twice for the same pair
    // adds a second handler and does not replace the first.
    ads().subscribe(f, e, *owner, [this](const sc::AdEventArgs& a) {
      heard.push_back(std::string(sc::nameOf(a.format)) + " " + std::string(sc::nameOf(a.event)) +
                      " " + a.adUnitId);
    });
  }

  sc::GameObject* owner = nullptr;
  std::vector<std::string> heard;
};

// Eleven calls leave eight records: setting the key, asking for readiness and setting a view's
// background are not recorded. Unit ids are left out of the records too.
TEST_F(AdServiceTest, every_call_the_game_makes_is_recorded_as_op_and_format) {
  ads().setSdkKey("key");
  ads().initialize();
  ads().load(AdFormat::Interstitial, "u1");
  ads().isReady(AdFormat::Interstitial, "u1");
  ads().show(AdFormat::Rewarded, "u2");
  ads().createView(AdFormat::Banner, "u3", sc::ScreenPosition::TopRight);
  ads().setViewBackground(AdFormat::Banner, "u3", sc::Color{0, 0, 0, 1});
  ads().showView(AdFormat::MRec, "u4");
  ads().hideView(AdFormat::MRec, "u4");
  ads().load(AdFormat::AppOpen, "u5");
  ads().load(AdFormat::RewardedInterstitial, "u6");
  EXPECT_EQ(ads().calls(),
            (std::vector<std::string>{"init sdk", "load interstitial", "show rewarded",
                                      "create banner", "show mrec", "hide mrec", "load app_open",
                                      "load rewarded_interstitial"}));
}

TEST_F(AdServiceTest, events_reach_handlers_only_on_the_next_frame_of_the_main_loop) {
  listen(AdFormat::Interstitial, AdEvent::Loaded);
  ads().load(AdFormat::Interstitial, "unit-a");
  // No unit is named here; the event takes over "unit-a" from the load just requested.
  ads().inject(AdFormat::Interstitial, AdEvent::Loaded);
  EXPECT_TRUE(heard.empty()) << "an event was delivered inside the call that caused it";
  world.step(0.02);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial loaded unit-a"}));
}

TEST_F(AdServiceTest, events_queued_by_a_handler_wait_for_the_next_frame) {
  ads().load(AdFormat::Interstitial, "u");
  int loadedSeen = 0;
  ads().subscribe(AdFormat::Interstitial, AdEvent::Hidden, *owner, [this](const sc::AdEventArgs&) {
    // Runs while the queue is being delivered. If the new event went out in the same frame, a
    // handler that always queues another could keep that frame from ending.
    ads().inject(AdFormat::Interstitial, AdEvent::Loaded);
  });
  ads().subscribe(AdFormat::Interstitial, AdEvent::Loaded, *owner,
                  [&](const sc::AdEventArgs&) { ++loadedSeen; });
  ads().inject(AdFormat::Interstitial, AdEvent::Hidden);
  world.step(0.02);
  EXPECT_EQ(loadedSeen, 0);
  world.step(0.02);
  EXPECT_EQ(loadedSeen, 1);
}

TEST_F(AdServiceTest, a_handler_subscribed_twice_runs_twice_and_a_destroyed_owner_hears_nothing) {
  listen(AdFormat::Banner, AdEvent::Clicked);
  listen(AdFormat::Banner, AdEvent::Clicked);
  ads().inject(AdFormat::Banner, AdEvent::Clicked);
  world.step(0.02);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(ads().handlerCount(AdFormat::Banner, AdEvent::Clicked), 2u);

  // From here on the owner pointer must not be used. The step lets the destruction take effect
  // before the next event is injected.
  world.destroy(*owner);
  world.step(0.02);
  ads().inject(AdFormat::Banner, AdEvent::Clicked);
  world.step(0.02);
  EXPECT_EQ(heard.size(), 2u);
  // The handlers of a destroyed owner are dropped from the count as well, not just skipped.
  EXPECT_EQ(ads().handlerCount(AdFormat::Banner, AdEvent::Clicked), 0u);
}

TEST_F(AdServiceTest, only_the_subscribed_format_and_event_are_heard) {
  listen(AdFormat::Rewarded, AdEvent::Reward);
  ads().inject(AdFormat::RewardedInterstitial, AdEvent::Reward);
  ads().inject(AdFormat::Rewarded, AdEvent::Hidden);
  ads().inject(AdFormat::Rewarded, AdEvent::Reward);
  world.step(0.02);
  // The text ends in a blank because nothing was loaded, so the event has no unit id to append.
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded reward "}));
}

TEST_F(AdServiceTest, impression_revenue_hears_every_format_after_the_formats_own_handlers) {
  std::vector<std::string> order;
  // Subscribed before the banner handler yet heard after it, so the order does not come from the
  // order of subscription. The click injected below is not an impression and must not show up.
  ads().onImpressionRevenue(*owner, [&](const sc::AdEventArgs& a) {
    order.push_back("impression " + std::string(sc::nameOf(a.format)));
  });
  ads().subscribe(AdFormat::Banner, AdEvent::Revenue, *owner,
                  [&](const sc::AdEventArgs&) { order.push_back("banner handler"); });
  ads().inject(AdFormat::Banner, AdEvent::Revenue);
  ads().inject(AdFormat::Interstitial, AdEvent::Revenue);
  ads().inject(AdFormat::Interstitial, AdEvent::Clicked);
  world.step(0.02);
  EXPECT_EQ(order, (std::vector<std::string>{"banner handler", "impression banner",
                                             "impression interstitial"}));
}

TEST_F(AdServiceTest, initialisation_is_reported_once_to_the_handlers_there_are_then) {
  int first = 0, second = 0;
  ads().onInitialized(*owner, [&] { ++first; });
  ads().initialize();
  ads().initialize();
  world.step(0.02);
  // Subscribed after the report went out, so this handler stays silent even though initialize is
  // called again. Code that may subscribe late cannot rely on being called.
  ads().onInitialized(*owner, [&] { ++second; });
  ads().initialize();
  world.step(0.02);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // Repeated calls are still recorded, though they report nothing more.
  EXPECT_EQ(ads().calls(), (std::vector<std::string>{"init sdk", "init sdk", "init sdk"}));
}

TEST(AdServiceNames, formats_and_events_read_back_from_their_names) {
  for (AdFormat f : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded,
                     AdFormat::RewardedInterstitial, AdFormat::Banner, AdFormat::MRec})
    EXPECT_EQ(sc::adFormatNamed(sc::nameOf(f)), f);
  for (AdEvent e :
       {AdEvent::Loaded, AdEvent::LoadFailed, AdEvent::DisplayFailed, AdEvent::Displayed,
        AdEvent::Clicked, AdEvent::Hidden, AdEvent::Reward, AdEvent::Revenue})
    EXPECT_EQ(sc::adEventNamed(sc::nameOf(e)), e);
  EXPECT_FALSE(sc::adFormatNamed("video"));
  // The lookup is case-sensitive: the event's name is "loaded".
  EXPECT_FALSE(sc::adEventNamed("Loaded"));
}

TEST(AdServiceNames, an_error_describes_itself_by_name_or_else_by_number) {
  EXPECT_EQ(sc::AdError::named("NO_FILL")->describe(), "NO_FILL");
  EXPECT_FALSE(sc::AdError::named("no_fill"));
  // With an empty name the description falls back to the number.
  EXPECT_EQ((sc::AdError{-1009, ""}).describe(), "-1009");
}

}  // namespace
