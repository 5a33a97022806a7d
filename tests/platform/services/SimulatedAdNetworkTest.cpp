/*
 * Runs the simulated ad network through its loads, full-screen ads and banner boxes, checking both
 * its state and the events it sends. Tests usually start a network with chosen settings, subscribe
 * to every event, load a unit, wait out the latency and then show it. State such as readiness
 * changes inside the network, while events reach the listener on a later frame. Shown ads are real
 * objects in the world, so tests find them by name, press their buttons and ask the button router
 * what a tap would hit.
 */
#include "platform/services/AdScreen.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/UiBuild.h"
#include "platform/ui/ButtonRouter.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <memory>
#include <string>
#include <vector>

namespace {
using sc::AdEvent;
using sc::AdFormat;

class SimulatedAdNetworkTest : public sctest::TestWorld {
protected:
  ~SimulatedAdNetworkTest() override { sc::AdService::install(nullptr); }

  // May be called more than once in a test. Each call replaces the installed network, so earlier
  // references to it are dead and handlers have to be subscribed again. It also initializes the
  // network, which counts as one recorded call.
  sc::SimulatedAdNetwork& start(sc::SimulatedAdSettings s = {}) {
    auto net = std::make_unique<sc::SimulatedAdNetwork>(std::move(s));
    // Kept as a plain pointer because ownership passes to the service on the next line.
    sim = net.get();
    sc::AdService::install(std::move(net));
    listener = &world.createObject("Listener");
    sim->initialize();
    return *sim;
  }
  // Every event from now on, as "format event", with the error name for failures.
  void listenToAll() {
    // Goes through the enumerators by number, so these bounds must match the six formats and eight
    // events; a new one would go unheard until they are raised.
    for (int f = 0; f < 6; ++f)
      for (int e = 0; e < 8; ++e)
        sim->subscribe(AdFormat(f), AdEvent(e), *listener, [this](const sc::AdEventArgs& a) {
          std::string s =
              std::string(sc::nameOf(a.format)) + " " + std::string(sc::nameOf(a.event));
          if (!a.error.name.empty()) s += " " + a.error.name;
          heard.push_back(s);
        });
  }
  bool heardEvent(const std::string& s) const {
    return std::find(heard.begin(), heard.end(), s) != heard.end();
  }
  // Loads the unit and runs until the network has answered.
  void loadAndWait(AdFormat f, const std::string& unit) {
    sim->load(f, unit);
    // The extra 0.05 seconds carries the run past the moment of the answer, so its event has been
    // delivered too.
    runFor(sim->settings().latency + 0.05);
  }

  sc::SimulatedAdNetwork* sim = nullptr;
  sc::GameObject* listener = nullptr;
  std::vector<std::string> heard;
};

TEST_F(SimulatedAdNetworkTest,
       a_load_answers_after_the_latency_in_real_seconds_even_when_time_stands_still) {
  sc::SimulatedAdSettings s;
  s.latency = 0.5;
  start(s);
  listenToAll();
  // Stops game time. The load must still finish, so its latency cannot be counted in scaled time.
  world.clock().setTimeScale(0);
  sim->load(AdFormat::Interstitial, "i");
  runFor(0.4);
  EXPECT_FALSE(sim->isReady(AdFormat::Interstitial, "i"));
  EXPECT_TRUE(heard.empty());
  // Total time is now 0.4 + 0.15 = 0.55 seconds, just past the latency of 0.5.
  runFor(0.15);
  EXPECT_TRUE(sim->isReady(AdFormat::Interstitial, "i"));
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial loaded"}));
}

TEST_F(SimulatedAdNetworkTest, without_fill_every_load_fails_with_the_configured_error) {
  struct Case {
    std::string error;
    std::string expected;
  };
  for (const Case& c : {Case{"NO_FILL", "NO_FILL"}, Case{"NETWORK_TIMEOUT", "NETWORK_TIMEOUT"}}) {
    sc::SimulatedAdSettings s;
    s.fill = false;
    s.error = c.error;
    start(s);
    heard.clear();
    // Has to follow start, since the handlers of the previous case went with the network it
    // replaced.
    listenToAll();
    loadAndWait(AdFormat::Rewarded, "r");
    EXPECT_FALSE(sim->isReady(AdFormat::Rewarded, "r"));
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded load_failed " + c.expected}));
  }
}

TEST_F(SimulatedAdNetworkTest, a_second_request_for_a_unit_that_is_loading_joins_that_load) {
  start();
  listenToAll();
  sim->load(AdFormat::Interstitial, "i");
  runFor(0.3);
  // Comes while the first request is still open. One answer serves both, so the listener hears a
  // single "loaded".
  sim->load(AdFormat::Interstitial, "i");
  runFor(0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial loaded"}));
  EXPECT_EQ(sim->calls().size(), 3u);  // init and both loads are still recorded
}

TEST_F(SimulatedAdNetworkTest,
       showing_what_is_not_ready_or_while_another_ad_is_up_fails_to_display) {
  start();
  listenToAll();
  sim->show(AdFormat::Interstitial, "i");
  frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial display_failed AD_NOT_READY"}));

  loadAndWait(AdFormat::Interstitial, "i");
  // The interstitial stays ready while this second ad loads, so both could be shown.
  loadAndWait(AdFormat::AppOpen, "a");
  heard.clear();
  sim->show(AdFormat::Interstitial, "i");
  // Refused because the interstitial is up. The refusal does not use up the app-open ad, which is
  // still ready afterwards.
  sim->show(AdFormat::AppOpen, "a");
  frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial displayed", "interstitial revenue",
                                             "app_open display_failed AD_ALREADY_SHOWING"}));
  EXPECT_FALSE(sim->isReady(AdFormat::Interstitial, "i")) << "a shown ad is used up";
  EXPECT_TRUE(sim->isReady(AdFormat::AppOpen, "a"));
}

TEST_F(SimulatedAdNetworkTest,
       a_shown_ad_is_an_overlay_whose_close_control_wakes_after_the_watch_time) {
  sc::SimulatedAdSettings s;
  s.watch = 5;
  // Without this the ad would close itself after the watch time, and the close control could not
  // be tested.
  s.autoClose = false;
  start(s);
  listenToAll();
  loadAndWait(AdFormat::Interstitial, "i");
  heard.clear();
  sim->show(AdFormat::Interstitial, "i");

  sc::GameObject* overlay = world.findAny("AdOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->activeInHierarchy());
  EXPECT_EQ(world.findAny("AdTitleText")->getComponent<sc::Text>()->text, "Advertisement");
  EXPECT_EQ(world.findAny("AdLabelText")->getComponent<sc::Text>()->text, "Test ad: interstitial");
  sc::GameObject* close = world.findAny("AdClose");
  ASSERT_NE(close, nullptr);

  runFor(4.9);
  EXPECT_FALSE(close->activeInHierarchy());
  // Pressing a button that is not active does nothing and returns false, so the ad cannot be
  // closed early even from code.
  EXPECT_FALSE(close->getComponent<sc::Button>()->press()) << "closed before the watch time";
  // Brings the total to 4.9 + 0.15 = 5.05 seconds, just past the watch time of 5.
  runFor(0.15);
  EXPECT_TRUE(close->activeInHierarchy());
  EXPECT_TRUE(sim->showing()) << "without autoClose the ad waits for its close control";

  EXPECT_TRUE(close->getComponent<sc::Button>()->press());
  // Gives the hidden event time to be delivered and the overlay time to leave the world.
  frames(2);
  EXPECT_FALSE(sim->showing());
  EXPECT_EQ(world.findAny("AdOverlay"), nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial displayed", "interstitial revenue",
                                             "interstitial hidden"}));
}

TEST_F(SimulatedAdNetworkTest, once_watched_an_ad_rewards_only_rewarded_formats_and_closes_itself) {
  struct Case {
    AdFormat format;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {AdFormat::Rewarded, {"rewarded reward", "rewarded hidden"}},
      {AdFormat::RewardedInterstitial,
       {"rewarded_interstitial reward", "rewarded_interstitial hidden"}},
      {AdFormat::Interstitial, {"interstitial hidden"}},
      {AdFormat::AppOpen, {"app_open hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(sc::nameOf(c.format)));
    sc::SimulatedAdSettings s;
    s.watch = 3;
    start(s);
    heard.clear();
    listenToAll();
    loadAndWait(c.format, "u");
    sim->show(c.format, "u");
    runFor(2.9);
    EXPECT_TRUE(sim->showing());
    // Drops the displayed and revenue events, so what remains is what the end of the watch time
    // brings.
    heard.clear();
    // 2.9 + 0.2 = 3.1 seconds crosses the watch time of 3. The reward must come before hidden, so
    // a game can count on having it when the ad closes.
    runFor(0.2);
    EXPECT_FALSE(sim->showing());
    EXPECT_EQ(heard, c.after);
  }
}

TEST_F(SimulatedAdNetworkTest,
       a_shown_overlay_takes_every_tap_and_its_close_control_the_ones_on_it) {
  sc::SimulatedAdSettings s;
  s.autoClose = false;
  start(s);
  listenToAll();
  // A game button in the middle of the screen, on the game's own canvas.
  sc::GameObject& gameCanvas = world.createObject("GameCanvas");
  gameCanvas.addComponent<sc::Canvas>();
  sc::GameObject& play = sc::ui::box(gameCanvas, "Play", {0.5f, 0.5f}, {400, 200}, sc::Color{});
  sc::Button& playButton = play.addComponent<sc::Button>();
  const glm::vec2 screen{1920, 1080};
  // The y axis points up here, so the close spot at (1825, 985) lies near the top right corner.
  const glm::vec2 middle{960, 540}, closeSpot{1920 - 40 - 55, 1080 - 40 - 55};
  // Shows that the game's button does get this tap before an ad is up; otherwise the checks below
  // would prove nothing.
  EXPECT_EQ(sc::ButtonRouter::buttonAt(sc::UiLayout::collect(world, screen), middle), &playButton);

  loadAndWait(AdFormat::Interstitial, "i");
  sim->show(AdFormat::Interstitial, "i");
  // The overlay is a button itself. That is how it catches taps meant for the game beneath it.
  sc::Button* overlayButton = world.findAny("AdOverlay")->getComponent<sc::Button>();
  EXPECT_EQ(sc::ButtonRouter::buttonAt(sc::UiLayout::collect(world, screen), middle),
            overlayButton);
  EXPECT_EQ(sc::ButtonRouter::buttonAt(sc::UiLayout::collect(world, screen), closeSpot),
            overlayButton)
      << "the close control is not there before the watch time";
  runFor(5.05);
  EXPECT_EQ(sc::ButtonRouter::buttonAt(sc::UiLayout::collect(world, screen), closeSpot),
            world.findAny("AdClose")->getComponent<sc::Button>());

  heard.clear();
  // A tap on the ad outside its close control counts as a click on the ad and does not close it.
  overlayButton->press();
  frames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial clicked"}));
}

TEST_F(SimulatedAdNetworkTest, a_shown_overlay_survives_a_scene_load) {
  start();
  loadAndWait(AdFormat::Interstitial, "i");
  // A plain scene object as a counterpart: its disappearance proves that the unload really removed
  // things.
  world.createObject("SceneThing");
  sim->show(AdFormat::Interstitial, "i");
  world.unloadScene();
  EXPECT_EQ(world.findAny("SceneThing"), nullptr);
  ASSERT_NE(world.findAny("AdOverlay"), nullptr);
  EXPECT_TRUE(world.findAny("AdOverlay")->activeInHierarchy());
}

TEST_F(SimulatedAdNetworkTest,
       banner_and_mrec_are_boxes_at_their_positions_seen_only_while_shown_and_loaded) {
  sc::SimulatedAdSettings s;
  s.latency = 0.5;
  start(s);
  listenToAll();
  sim->createView(AdFormat::Banner, "b", sc::ScreenPosition::TopRight);
  sim->setViewBackground(AdFormat::Banner, "b", sc::Color{0, 0, 0, 1});
  sim->createView(AdFormat::MRec, "m", sc::ScreenPosition::MiddleLeft);
  sc::GameObject* banner = world.findAny("AdBanner");
  sc::GameObject* mrec = world.findAny("AdMRec");
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(mrec, nullptr);

  // The canvas is 1920 by 1080 with y pointing up, so a box at the top right has its right edge at
  // 1920 and its top edge at 1080.
  const sc::Rect b = banner->getComponent<sc::UIRect>()->canvasRect();
  EXPECT_FLOAT_EQ(b.x + b.w, 1920);
  EXPECT_FLOAT_EQ(b.y + b.h, 1080);
  EXPECT_EQ(banner->getComponent<sc::Image>()->color, (sc::Color{0, 0, 0, 1}));
  const sc::Rect m = mrec->getComponent<sc::UIRect>()->canvasRect();
  EXPECT_FLOAT_EQ(m.x, 0);
  // Half of the height of 1080 is 540, so the box is centred vertically while its left edge
  // touches the screen's.
  EXPECT_FLOAT_EQ(m.y + m.h / 2, 540);

  sim->showView(AdFormat::Banner, "b");
  EXPECT_FALSE(banner->activeInHierarchy()) << "shown before it has loaded";
  // No load is requested for either view, yet both are expected to be loaded after the latency of
  // 0.5 seconds.
  runFor(0.55);
  EXPECT_TRUE(banner->activeInHierarchy());
  EXPECT_FALSE(mrec->activeInHierarchy()) << "loaded but never shown";
  // Revenue comes with being seen: the banner was shown and earns it, while the other box was
  // loaded but stayed hidden.
  EXPECT_TRUE(heardEvent("banner revenue"));
  EXPECT_FALSE(heardEvent("mrec revenue"));

  sim->hideView(AdFormat::Banner, "b");
  EXPECT_FALSE(banner->activeInHierarchy());
  world.unloadScene();
  EXPECT_EQ(world.findAny("AdBanner"), banner) << "the boxes live across scene loads";
}

TEST_F(SimulatedAdNetworkTest, injected_events_move_the_networks_own_state) {
  sc::SimulatedAdSettings s;
  // Keeps the network from answering by itself, so the changes of state below come from the
  // injected events.
  s.latency = 1e9;
  start(s);
  sim->load(AdFormat::Interstitial, "i");
  // No frame is stepped anywhere in this test. Injecting changes the network's state at once; it
  // is the handlers that wait for the next frame.
  sim->inject(AdFormat::Interstitial, AdEvent::Loaded);
  EXPECT_TRUE(sim->isReady(AdFormat::Interstitial, "i"));
  sim->show(AdFormat::Interstitial, "i");
  EXPECT_TRUE(sim->showing());
  sim->inject(AdFormat::Interstitial, AdEvent::Hidden);
  EXPECT_FALSE(sim->showing());
  sim->inject(AdFormat::Interstitial, AdEvent::Loaded);
  // A failure after a successful load takes the ready ad away again.
  sim->inject(AdFormat::Interstitial, AdEvent::LoadFailed);
  EXPECT_FALSE(sim->isReady(AdFormat::Interstitial, "i"));
}

TEST_F(SimulatedAdNetworkTest, loads_before_initialisation_fail) {
  // Built by hand because start would initialize the network, which is the step this test leaves
  // out.
  auto net = std::make_unique<sc::SimulatedAdNetwork>();
  sim = net.get();
  sc::AdService::install(std::move(net));
  listener = &world.createObject("Listener");
  listenToAll();
  loadAndWait(AdFormat::Interstitial, "i");
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial load_failed SDK_NOT_INITIALIZED"}));
}

}  // namespace
