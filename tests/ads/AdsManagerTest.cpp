/*
 * Runs a real AdsManager against a simulated ad network, in a world stepped frame by frame, and
 * judges it by the network's recorded calls, the log, the analytics events and the toasts. A test
 * starts from boot(), or from its two halves install() and addManager() when something must happen
 * in between. The network is silent by default, so events come from report(), which injects one
 * and runs the frame that delivers it; tests that need real answers set a short latency. The
 * reward lock and the installed services are global, so the fixture resets them around each test.
 */
#include "ads/AdsManager.h"
#include "ads/RewardRecipient.h"
#include "platform/scene/World.h"
#include "platform/services/Analytics.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/Toast.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
using game::AdsManager;
using sc::AdEvent;
using sc::AdFormat;

// Takes the garage's place as the receiver of rewards and counts the payments, so that a double
// payment shows as well as a missing one.
class FakeGarage : public game::RewardRecipient {
public:
  int paid = 0;
  void CompleteMethod() override { ++paid; }
};
// A global, because the lookup is a plain function that can capture nothing. Null plays the case
// in which no garage is live.
FakeGarage* g_garage = nullptr;
game::RewardRecipient* findGarage() { return g_garage; }

// A network that answers nothing by itself: the tests say what it reports.
sc::SimulatedAdSettings silent() {
  sc::SimulatedAdSettings s;
  // Far longer than any test runs, so a load gets no answer unless a test injects one.
  s.latency = 1e9;
  return s;
}

class AdsManagerTest : public sctest::TestWorld {
protected:
  AdsManagerTest() {
    AdsManager::rewardonce = false;
    g_garage = &garage;
    sc::Analytics::install(std::make_unique<sc::Analytics>());
    sc::Toast::install(std::make_unique<sc::Toast>());
  }
  ~AdsManagerTest() override {
    // Runs before the base class takes the world down. The network belongs to the service, so net
    // must not be used from here on.
    sc::AdService::install(nullptr);
    sc::Analytics::install(nullptr);
    sc::Toast::install(nullptr);
    g_garage = nullptr;
    AdsManager::rewardonce = false;
  }

  // The boot scene's ad manager, started and told that the service is initialised.
  AdsManager& boot(sc::SimulatedAdSettings s = silent()) {
    // The service has to be in place before the manager starts. Two frames then cover the
    // manager's start and the delivery of the initialisation report.
    install(std::move(s));
    AdsManager& m = addManager();
    frames(2);
    return m;
  }
  void install(sc::SimulatedAdSettings s) {
    auto owned = std::make_unique<sc::SimulatedAdNetwork>(std::move(s));
    // The pointer is taken before ownership moves to the service. It is borrowed, and the next
    // install() replaces it.
    net = owned.get();
    sc::AdService::install(std::move(owned));
  }
  AdsManager& addManager() { return world.createObject("AdsManager").addComponent<AdsManager>(); }

  const std::vector<std::string>& calls() const { return net->calls(); }
  long count(const std::string& call) const {
    return std::count(calls().begin(), calls().end(), call);
  }
  long logCount(const std::string& line) const {
    return std::count(logLines().begin(), logLines().end(), line);
  }
  // The network reports an event, and the next frame delivers it.
  void report(AdFormat f, AdEvent e) {
    net->inject(f, e);
    frames(1);
  }
  template <class T> T field(AdsManager& m, const char* name) {
    // Reaches a field by its registered name, whatever its access. T must be the field's exact
    // type, since a cast from an untyped address checks nothing.
    return *static_cast<T*>(sc::typeOf<AdsManager>().field(name)->address(m));
  }
  // Scaled seconds until the game next makes this call (gives up after limit).
  double secondsUntilNext(const std::string& call, double limit = 100) {
    // Time moves in steps of 0.02, so the result can overshoot the true delay by one step; the
    // callers' tolerance of 0.021 allows for that. On giving up it returns about limit instead of
    // failing, and the caller's comparison has to catch it.
    const long before = count(call);
    const double start = world.clock().time();
    while (count(call) == before && world.clock().time() - start < limit) world.step(0.02);
    return world.clock().time() - start;
  }
  std::vector<std::vector<std::pair<std::string, std::string>>> analyticsEvents() const {
    // Events are flattened to name and value pairs, so one comparison covers each field, its order
    // and the number of events.
    std::vector<std::vector<std::pair<std::string, std::string>>> out;
    for (const auto& e : sc::Analytics::current().events()) out.push_back(e.fields());
    return out;
  }

  FakeGarage garage;
  sc::SimulatedAdNetwork* net = nullptr;

private:
  // Routes the manager's search for a reward recipient to findGarage. Members are built before the
  // constructor's body, so it is in place before a test can add a manager.
  sc::Installed<sc::Seam<game::RewardRecipient>> lookup_{&findGarage};
};

// -- Start-up -----------------------------------------------------------------------------------

TEST_F(AdsManagerTest, start_up_initialises_the_service_and_then_every_format_in_order) {
  AdsManager& m = boot();
  EXPECT_EQ(AdsManager::instance.get(), &m);
  EXPECT_TRUE(m.gameObject().survivesLoads());
  // The whole list is compared, so an extra or reordered call fails too. There is a single
  // app-open load because its first repeat is due only after half a second.
  EXPECT_EQ(calls(), (std::vector<std::string>{"init sdk", "load interstitial", "load rewarded",
                                               "create banner", "create mrec", "load app_open"}));
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Ads SDK initialized", "Load Rewarded Ad",
                                                  "Banner ad loaded", "MRec Banner loaded"}));
  EXPECT_EQ(net->lastUnit(AdFormat::Interstitial), m.InterstitialAdUnitId);
  EXPECT_EQ(net->lastUnit(AdFormat::AppOpen), m.AppOpenAdUnitId);

  // findAny also returns inactive objects, which is needed here: the banner exists but is hidden.
  const sc::GameObject* banner = world.findAny("AdBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getComponent<sc::Image>()->color, (sc::Color{0, 0, 0, 1}));
  EXPECT_FALSE(banner->activeInHierarchy()) << "created, not shown";
  const sc::Rect mrec = world.findAny("AdMRec")->getComponent<sc::UIRect>()->canvasRect();
  EXPECT_FLOAT_EQ(mrec.x, 0);
}

TEST_F(AdsManagerTest, the_sdk_key_and_unit_ids_are_well_formed_and_never_logged) {
  AdsManager& m = boot();
  EXPECT_EQ(m.NoxSdkKey.size(), 86u);
  for (const std::string* unit : {&m.InterstitialAdUnitId, &m.RewardedAdUnitId, &m.BannerAdUnitId,
                                  &m.MRecAdUnitId, &m.AppOpenAdUnitId})
    EXPECT_EQ(unit->size(), 16u);
  // Adds lines beyond those of start-up: a show with nothing ready and a banner failure with its
  // error text.
  m.ShowRewardedAd();
  report(AdFormat::Banner, AdEvent::LoadFailed);
  for (const std::string& line : logLines()) {
    EXPECT_EQ(line.find(m.NoxSdkKey), std::string::npos) << line;
    EXPECT_EQ(line.find(m.BannerAdUnitId), std::string::npos) << line;
  }
}

TEST_F(AdsManagerTest, settings_not_of_their_forms_are_refused_with_one_log_line) {
  struct Case {
    const char* field;
    std::string value;
  };
  // One broken rule per case: a key one character short, a key of the full 86 characters with one
  // that is not allowed, an id in upper case, an id of 15 characters, and an empty id.
  const Case cases[] = {
      {"NoxSdkKey", std::string(85, 'a')},
      {"NoxSdkKey", std::string(85, 'a') + "!"},
      {"InterstitialAdUnitId", "0123456789ABCDEF"},
      {"AppOpenAdUnitId", "0123456789abcde"},
      {"MRecAdUnitId", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + "=" + c.value);
    sc::Log::clear();
    install(silent());
    // boot() would be too late here, as the value has to be replaced after the manager is added
    // and before its first frame, when the settings are checked.
    AdsManager& m = addManager();
    *static_cast<std::string*>(sc::typeOf<AdsManager>().field(c.field)->address(m)) = c.value;
    frames(2);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_EQ(logLines()[0].rfind("AdsManager: ad settings refused", 0), 0u) << logLines()[0];
    EXPECT_NE(logLines()[0].find(c.field), std::string::npos);
    // An empty string is found at position 0 of every line, so this check would fail for the empty
    // id.
    if (!c.value.empty()) {
      EXPECT_EQ(logLines()[0].find(c.value), std::string::npos);
    }
    EXPECT_EQ(count("init sdk"), 0);
    // Clears the way for the next case, which would otherwise start beside a live manager. The
    // frame completes the destruction.
    world.destroy(m.gameObject());
    frames(1);
  }
}

TEST_F(AdsManagerTest, a_second_manager_keeps_the_first_as_instance_and_initialises_again) {
  AdsManager& first = boot();
  AdsManager& second = addManager();
  frames(2);
  EXPECT_EQ(AdsManager::instance.get(), &first);
  // The second manager is neither kept across loads nor destroyed; it stays beside the first and
  // asks for initialisation as well.
  EXPECT_FALSE(second.gameObject().survivesLoads());
  EXPECT_FALSE(second.gameObject().pendingDestroy());
  EXPECT_EQ(count("init sdk"), 2);
  // The service reports initialisation once, so the formats are set up once.
  EXPECT_EQ(count("load interstitial"), 1);
}

TEST_F(AdsManagerTest, the_manager_and_its_handlers_outlive_a_scene_load) {
  AdsManager& m = boot();
  world.unloadScene();
  EXPECT_EQ(AdsManager::instance.get(), &m);
  // The log line proves more than survival of the object: the handler registered before the unload
  // still answers.
  report(AdFormat::Interstitial, AdEvent::Loaded);
  EXPECT_TRUE(logged("Interstitial loaded"));
}

// -- Back-off -----------------------------------------------------------------------------------

TEST_F(AdsManagerTest, failed_loads_back_off_2_4_8_16_32_then_64_seconds_until_a_load_succeeds) {
  struct Case {
    AdFormat format;
    std::string load;
    const char* counter;
  };
  const Case cases[] = {
      {AdFormat::Interstitial, "load interstitial", "interstitialRetryAttempt"},
      {AdFormat::Rewarded, "load rewarded", "rewardedRetryAttempt"},
      {AdFormat::RewardedInterstitial, "load rewarded_interstitial",
       "rewardedInterstitialRetryAttempt"},
  };
  AdsManager& m = boot();
  // Start-up leaves this format out, so without this call its failures would reach no handler.
  m.call("InitializeRewardedInterstitialAds");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load);
    // The delay is 2 to the power of the failure count, which stops growing at 6: failure 3 waits
    // 8 seconds, failure 6 waits 64, and failure 7 waits 64 again although the counter goes on to
    // 7.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) {
      report(c.format, AdEvent::LoadFailed);
      EXPECT_EQ(field<int>(m, c.counter), i + 1);
      EXPECT_NEAR(secondsUntilNext(c.load), expected[i], 0.021) << "failure " << i + 1;
    }
    // A load that succeeds sets the counter to 0, so the next failure counts as the first and
    // waits 2 seconds, not 64.
    report(c.format, AdEvent::Loaded);
    EXPECT_EQ(field<int>(m, c.counter), 0);
    report(c.format, AdEvent::LoadFailed);
    EXPECT_NEAR(secondsUntilNext(c.load), 2, 0.021) << "after a success";
  }
}

TEST_F(AdsManagerTest, a_display_failure_or_a_dismissal_reloads_at_once_and_leaves_the_counter) {
  struct Case {
    AdFormat format;
    AdEvent event;
    std::string load;
    const char* counter;
    std::string logLine;
  };
  const Case cases[] = {
      {AdFormat::Interstitial, AdEvent::DisplayFailed, "load interstitial",
       "interstitialRetryAttempt", ""},
      {AdFormat::Interstitial, AdEvent::Hidden, "load interstitial", "interstitialRetryAttempt",
       "Interstitial dismissed"},
      {AdFormat::Rewarded, AdEvent::DisplayFailed, "load rewarded", "rewardedRetryAttempt",
       "Rewarded ad failed to display with error code: NO_FILL"},
      {AdFormat::Rewarded, AdEvent::Hidden, "load rewarded", "rewardedRetryAttempt",
       "Rewarded ad dismissed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.load + " " + std::string(sc::nameOf(c.event)));
    AdsManager& m = boot();
    // Brings the counter to 3, where both a reset to 0 and a step to 4 would show. The retries
    // these failures schedule are at least 2 seconds away, so they cannot add to the count of
    // loads taken below.
    for (int i = 0; i < 3; ++i) report(c.format, AdEvent::LoadFailed);
    const long loads = count(c.load);
    sc::Log::clear();
    report(c.format, c.event);
    EXPECT_EQ(count(c.load), loads + 1);
    EXPECT_EQ(field<int>(m, c.counter), 3);
    if (c.logLine.empty()) {
      EXPECT_TRUE(logLines().empty());
    } else {
      ASSERT_FALSE(logLines().empty());
      // Only the first line is compared, because the reload of a rewarded ad writes a line of its
      // own after it.
      EXPECT_EQ(logLines().front(), c.logLine);
    }
    world.destroy(m.gameObject());
    frames(1);
  }
}

// -- App-open -----------------------------------------------------------------------------------

TEST_F(AdsManagerTest, until_an_app_open_ad_is_ready_a_load_goes_out_every_half_second) {
  AdsManager& m = boot();
  EXPECT_EQ(count("load app_open"), 1);
  runFor(2.0);
  // One load from start-up and four repeats in 2 seconds make 5.
  EXPECT_EQ(count("load app_open"), 5);

  m.LoadAnAdIfReady();  // a second caller starts a second chain
  runFor(1.0);
  // The extra call loads at once, which makes 6; then two chains with two repeats each in one
  // second add 4, giving 10.
  EXPECT_EQ(count("load app_open"), 10);

  report(AdFormat::AppOpen, AdEvent::Loaded);
  const long loads = count("load app_open");
  runFor(3.0);
  // With an ad ready, even a direct call asks for nothing, so the count stays where the loaded
  // report left it.
  m.LoadAnAdIfReady();
  EXPECT_EQ(count("load app_open"), loads) << "a ready ad ends every chain";
}

TEST_F(AdsManagerTest, a_dismissed_app_open_ad_is_loaded_again_once_without_polling) {
  AdsManager& m = boot();
  report(AdFormat::AppOpen, AdEvent::Loaded);
  // Lets the chain from start-up meet the ready ad and end. If it were still pending at the
  // dismissal, it would find no ad and go on polling, and the counts below would be off.
  runFor(1.0);
  m.ShowAdIfReady();
  EXPECT_EQ(calls().back(), "show app_open");
  const long loads = count("load app_open");
  report(AdFormat::AppOpen, AdEvent::Hidden);
  EXPECT_EQ(count("load app_open"), loads + 1);
  // Long enough for six half-second repeats, had the dismissal started a chain.
  runFor(3.0);
  EXPECT_EQ(count("load app_open"), loads + 1);
}

TEST_F(AdsManagerTest,
       show_if_ready_prefers_the_app_open_ad_and_falls_back_as_each_operation_says) {
  struct Case {
    const char* op;
    bool appOpenReady;
    bool interstitialReady;
    std::string shown;  // "" for nothing
    long notReadyLines;
  };
  // ShowAdIfReady falls back to the interstitial and logs when neither is ready. ShowAdIfReadyOnce
  // knows only the app-open ad and stays silent without it. ShowInterstitial ignores a ready
  // app-open ad and logs.
  const Case cases[] = {
      {"ShowAdIfReady", false, false, "", 1},
      {"ShowAdIfReady", true, true, "show app_open", 0},
      {"ShowAdIfReady", false, true, "show interstitial", 0},
      {"ShowAdIfReadyOnce", false, false, "", 0},
      {"ShowAdIfReadyOnce", false, true, "", 0},
      {"ShowAdIfReadyOnce", true, false, "show app_open", 0},
      {"ShowInterstitial", true, false, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + (c.appOpenReady ? " app-open" : "") +
                 (c.interstitialReady ? " interstitial" : ""));
    AdsManager& m = boot();
    if (c.appOpenReady) report(AdFormat::AppOpen, AdEvent::Loaded);
    if (c.interstitialReady) report(AdFormat::Interstitial, AdEvent::Loaded);
    // Marks where the operation's own calls begin. All calls after it are compared, so a load sent
    // along with the show would fail the case as well.
    const std::size_t before = calls().size();
    sc::Log::clear();
    m.call(c.op);
    std::vector<std::string> shows;
    for (std::size_t i = before; i < calls().size(); ++i) shows.push_back(calls()[i]);
    EXPECT_EQ(shows,
              c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    EXPECT_EQ(logCount("interstial Not Ready."), c.notReadyLines);
    world.destroy(m.gameObject());
    frames(1);
  }
}

// -- Rewarded ad and the reward -----------------------------------------------------------------

TEST_F(AdsManagerTest, a_rewarded_show_with_nothing_ready_toasts_and_asks_for_no_load) {
  AdsManager& m = boot();
  const long loads = count("load rewarded");
  // Start-up has already written lines, among them the one for loading a rewarded ad; they must
  // not mix with those of the show.
  sc::Log::clear();
  m.ShowRewardedAd();
  EXPECT_EQ(count("load rewarded"), loads);
  EXPECT_EQ(count("show rewarded"), 0);
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Rewarded Ad Not Ready"}));
  EXPECT_EQ(sc::Toast::current().texts(), (std::vector<std::string>{"Video Ad not Available"}));
  const sc::GameObject* box = world.findAny("ToastBox");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getComponent<sc::Image>()->color, (sc::Color{0, 0, 0, 1}));
  // Just past 2 seconds, by which time the toast has left the screen.
  runFor(2.05);
  EXPECT_EQ(sc::Toast::current().onScreen(), nullptr);
}

TEST_F(AdsManagerTest, a_watched_rewarded_video_pays_the_garage_and_reports_two_shows) {
  sc::SimulatedAdSettings s;
  s.latency = 0.5;
  s.watch = 5;
  AdsManager& m = boot(s);
  // The reward pays only while this stored value is 1.
  sc::Prefs::setInt("rewardvideo", 1);
  // Longer than the latency of 0.5, so the rewarded ad has loaded and the show can go out.
  runFor(0.6);
  sc::Log::clear();
  m.ShowRewardedAd();
  EXPECT_EQ(calls().back(), "show rewarded");
  EXPECT_TRUE(logged("Load Rewarded Ad"));
  EXPECT_NE(world.findAny("AdOverlay"), nullptr);
  // The video lasts 5 seconds: at 4.9 nothing may be paid yet, and at 5.1 the reward must have
  // come, exactly once.
  runFor(4.9);
  EXPECT_EQ(garage.paid, 0);
  runFor(0.2);
  EXPECT_EQ(garage.paid, 1);
  EXPECT_TRUE(logged("Rewarded ad dismissed"));
  EXPECT_EQ(net->lastUnit(AdFormat::Rewarded), m.RewardedAdUnitId);

  using F = std::vector<std::pair<std::string, std::string>>;
  const F show = {{"kind", "ad"},
                  {"action", "show"},
                  {"type", "rewarded_video"},
                  {"sdk", "SimulatedNetwork"},
                  {"placement", m.RewardedAdUnitId}};
  const F progression = {
      {"kind", "progression"}, {"status", "start"}, {"name", "Rewarded_Played_Successfully"}};
  // One video counts as two shows because the displayed event and the revenue event each send one.
  // The reward adds the progression event last.
  EXPECT_EQ(analyticsEvents(), (std::vector<F>{show, show, progression}));
}

TEST_F(AdsManagerTest, rewards_within_two_seconds_pay_once_and_a_later_one_pays_again) {
  boot();
  sc::Prefs::setInt("rewardvideo", 1);
  report(AdFormat::Rewarded, AdEvent::Reward);
  runFor(1.5);
  report(AdFormat::Rewarded, AdEvent::Reward);
  // The second report still writes its log line, but the lock keeps it from paying and from
  // sending a second analytics event.
  EXPECT_EQ(garage.paid, 1);
  EXPECT_EQ(logCount("Rewarded ad received reward"), 2);
  EXPECT_EQ(sc::Analytics::current().events().size(), 1u);
  EXPECT_TRUE(AdsManager::rewardonce);

  // The lock opens 2 scaled seconds after the first grant, not after the ignored report.
  runFor(0.5);
  // This is 1.5 + 0.5 = 2 seconds after the grant. A lock restarted by the second report would
  // hold until about 3.5.
  EXPECT_FALSE(AdsManager::rewardonce);
  report(AdFormat::Rewarded, AdEvent::Reward);
  EXPECT_EQ(garage.paid, 2);
  EXPECT_EQ(sc::Analytics::current().events().size(), 2u);
}

TEST_F(AdsManagerTest, a_reward_without_rewardvideo_1_pays_nothing_but_settles_all_the_same) {
  struct Case {
    const char* what;
    bool store;
    int value;
  };
  // The missing case has to come first, since the later ones store the key and nothing here
  // removes it. The value 2 shows that the test is for exactly 1, not for any value other than 0.
  for (const Case& c : {Case{"missing", false, 0}, Case{"0", true, 0}, Case{"2", true, 2}}) {
    SCOPED_TRACE(c.what);
    // A fresh recorder per case keeps the event count at 1 instead of adding up over the loop.
    sc::Analytics::install(std::make_unique<sc::Analytics>());
    AdsManager& m = boot();
    if (c.store) sc::Prefs::setInt("rewardvideo", c.value);
    report(AdFormat::Rewarded, AdEvent::Reward);
    EXPECT_EQ(garage.paid, 0);
    EXPECT_TRUE(AdsManager::rewardonce);
    ASSERT_EQ(sc::Analytics::current().events().size(), 1u);
    EXPECT_EQ(sc::Analytics::current().events()[0].name, "Rewarded_Played_Successfully");
    EXPECT_TRUE(m.isInvoking("InvokeReturn"));
    // Runs the pending InvokeReturn, which opens the lock. The lock is static, so the next case
    // would otherwise begin with it closed.
    runFor(2.05);
    EXPECT_FALSE(AdsManager::rewardonce);
    world.destroy(m.gameObject());
    frames(1);
  }
}

TEST_F(AdsManagerTest, a_reward_with_no_live_garage_is_logged_and_still_settled) {
  boot();
  sc::Prefs::setInt("rewardvideo", 1);
  // Cleared after start-up, so the log line below also shows that the garage is looked up when the
  // reward arrives.
  g_garage = nullptr;
  report(AdFormat::Rewarded, AdEvent::Reward);
  EXPECT_TRUE(logged("AdsManager: reward not paid, no VehicleSelectionController is live"));
  EXPECT_TRUE(AdsManager::rewardonce);
  EXPECT_EQ(sc::Analytics::current().events().size(), 1u);
}

TEST_F(AdsManagerTest, delayed_calls_stand_still_while_the_time_scale_is_0) {
  boot();
  // These two reports leave the unlocking and the interstitial's retry pending, both 2 seconds
  // away, beside the app-open polling that is already running.
  report(AdFormat::Rewarded, AdEvent::Reward);
  report(AdFormat::Interstitial, AdEvent::LoadFailed);
  const long appOpenLoads = count("load app_open");
  const long interstitialLoads = count("load interstitial");
  world.clock().setTimeScale(0);
  // Longer than the longest back-off of 64 seconds, so a delay counted in real time would have run
  // out.
  runFor(70);
  EXPECT_TRUE(AdsManager::rewardonce);
  EXPECT_EQ(count("load app_open"), appOpenLoads);
  EXPECT_EQ(count("load interstitial"), interstitialLoads);

  world.clock().setTimeScale(1);
  // The waits go on from where they stood, and 2.05 scaled seconds are enough for both 2-second
  // calls. The retry comes once, with nothing made up for the paused time.
  runFor(2.05);
  EXPECT_FALSE(AdsManager::rewardonce);
  EXPECT_EQ(count("load interstitial"), interstitialLoads + 1);
  EXPECT_GT(count("load app_open"), appOpenLoads);
}

// -- Banner and MREC ----------------------------------------------------------------------------

TEST_F(AdsManagerTest, show_banner_sets_the_banner_up_again_but_its_handlers_only_once) {
  sc::SimulatedAdSettings s;
  s.latency = 0.1;
  AdsManager& m = boot(s);
  m.ShowBanner();
  m.ShowBanner();
  EXPECT_EQ(logCount("Banner ad loaded"), 3) << "one per set-up, before any load answers";
  // One creation at start-up and one for each ShowBanner: 1 + 2 = 3.
  EXPECT_EQ(count("create banner"), 3);
  EXPECT_EQ(calls().back(), "show banner");
  // Past the latency of 0.1, so the load has been answered and the banner can appear.
  runFor(0.2);
  EXPECT_TRUE(world.findAny("AdBanner")->activeInHierarchy());

  sc::Log::clear();
  report(AdFormat::Banner, AdEvent::Clicked);
  report(AdFormat::Banner, AdEvent::LoadFailed);
  // One line per event in spite of three set-ups; handlers added each time would have written
  // three.
  EXPECT_EQ(logLines(),
            (std::vector<std::string>{"Banner ad clicked",
                                      "Banner ad failed to load with error code: NO_FILL"}));
  EXPECT_EQ(net->handlerCount(AdFormat::Banner, AdEvent::Revenue), 1u);
}

TEST_F(AdsManagerTest, on_a_fresh_manager_the_first_toggle_shows_and_the_second_hides) {
  struct Case {
    const char* show;
    const char* toggle;
    const char* flag;
    std::string format;
  };
  const Case cases[] = {{"ShowBanner", "ToggleBannerVisibility", "isBannerShowing", "banner"},
                        {"ShowMrecBanner", "ToggleMRecVisibility", "isMRecShowing", "mrec"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    AdsManager& m = boot();
    // The flag starts false and only the toggles move it. After this show it is still false, so
    // the first toggle sends a second show and sets it, and only the next toggle hides.
    m.call(c.show);
    EXPECT_FALSE(field<bool>(m, c.flag)) << "showing does not move the toggle's belief";
    m.call(c.toggle);
    EXPECT_EQ(calls().back(), "show " + c.format);
    EXPECT_TRUE(field<bool>(m, c.flag));
    m.call(c.toggle);
    EXPECT_EQ(calls().back(), "hide " + c.format);
    EXPECT_FALSE(field<bool>(m, c.flag));
    world.destroy(m.gameObject());
    frames(1);
  }
}

TEST_F(AdsManagerTest, mrec_show_and_hide_reach_the_box) {
  sc::SimulatedAdSettings s;
  s.latency = 0.1;
  AdsManager& m = boot(s);
  // Gives the load time to answer before the show, so the box is expected on screen at once.
  runFor(0.2);
  m.ShowMrecBanner();
  EXPECT_TRUE(world.findAny("AdMRec")->activeInHierarchy());
  m.HideMrecBanner();
  EXPECT_FALSE(world.findAny("AdMRec")->activeInHierarchy());
  EXPECT_EQ(count("create mrec"), 1) << "the MREC is created once, at start-up";
}

// -- The event table ----------------------------------------------------------------------------

TEST_F(AdsManagerTest, each_event_logs_its_line_and_sends_its_ad_event) {
  struct Case {
    AdFormat format;
    AdEvent event;
    std::string line;
    std::string action;  // "" when no ad event is sent
    std::string type;
  };
  // A show is sent on revenue for the interstitial, but on both display and revenue for the
  // rewarded ad. Banner and MREC events are logged and send no ad event.
  const Case cases[] = {
      {AdFormat::Interstitial, AdEvent::Loaded, "Interstitial loaded", "", ""},
      {AdFormat::Interstitial, AdEvent::Hidden, "Interstitial dismissed", "", ""},
      {AdFormat::Interstitial, AdEvent::Revenue, "Interstitial revenue paid", "show",
       "interstitial"},
      {AdFormat::Interstitial, AdEvent::Clicked, "Interstitial ad clicked", "clicked",
       "interstitial"},
      {AdFormat::Rewarded, AdEvent::Loaded, "Rewarded ad loaded", "", ""},
      {AdFormat::Rewarded, AdEvent::Displayed, "Rewarded ad displayed", "show", "rewarded_video"},
      {AdFormat::Rewarded, AdEvent::Clicked, "Rewarded ad clicked", "clicked", "rewarded_video"},
      {AdFormat::Rewarded, AdEvent::Hidden, "Rewarded ad dismissed", "", ""},
      {AdFormat::Rewarded, AdEvent::Revenue, "Rewarded ad revenue paid", "show", "rewarded_video"},
      {AdFormat::Banner, AdEvent::Loaded, "Banner ad loaded", "", ""},
      {AdFormat::Banner, AdEvent::Revenue, "Banner ad revenue paid", "", ""},
      {AdFormat::MRec, AdEvent::Loaded, "MRec ad loaded", "", ""},
      {AdFormat::MRec, AdEvent::LoadFailed, "MRec ad failed to load with error code: NO_FILL", "",
       ""},
      {AdFormat::MRec, AdEvent::Clicked, "MRec ad clicked", "", ""},
      {AdFormat::MRec, AdEvent::Revenue, "MRec ad revenue paid", "", ""},
  };
  AdsManager& m = boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    sc::Log::clear();
    const std::size_t events = sc::Analytics::current().events().size();
    // Injected directly, without report(), to look at the log between the network's call and the
    // next frame: handlers must run in the frame, not inside the call.
    net->inject(c.format, c.event);
    EXPECT_TRUE(logLines().empty()) << "handled inside the network's call";
    frames(1);
    ASSERT_FALSE(logLines().empty());
    // Other lines may follow, as when a dismissed rewarded ad is loaded again, so only the first
    // is compared.
    EXPECT_EQ(logLines().front(), c.line);
    const auto& all = sc::Analytics::current().events();
    if (c.action.empty()) {
      EXPECT_EQ(all.size(), events);
      // Without a new event, back() would be one from an earlier case, or would read an empty
      // list.
      continue;
    }
    ASSERT_EQ(all.size(), events + 1);
    EXPECT_EQ(all.back().action, c.action);
    EXPECT_EQ(all.back().type, c.type);
    EXPECT_EQ(all.back().sdk, "SimulatedNetwork");
    EXPECT_EQ(all.back().placement,
              c.format == AdFormat::Interstitial ? m.InterstitialAdUnitId : m.RewardedAdUnitId);
  }
}

TEST_F(AdsManagerTest, the_rewarded_interstitial_works_its_constant_unit_and_pays_nothing) {
  // Set to the paying value, so that the zero payments below come from the format and not from
  // this switch.
  sc::Prefs::setInt("rewardvideo", 1);
  AdsManager& m = boot();
  EXPECT_EQ(count("load rewarded_interstitial"), 0) << "start-up leaves it idle";
  m.call("InitializeRewardedInterstitialAds");
  EXPECT_EQ(net->lastUnit(AdFormat::RewardedInterstitial), "ENTER_REWARD_INTER_AD_UNIT_ID_HERE");

  struct Case {
    AdEvent event;
    std::string line;
  };
  const Case cases[] = {
      {AdEvent::LoadFailed, "Rewarded interstitial ad failed to load with error code: NO_FILL"},
      {AdEvent::Loaded, "Rewarded interstitial ad loaded"},
      {AdEvent::Displayed, "Rewarded interstitial ad displayed"},
      {AdEvent::Clicked, "Rewarded interstitial ad clicked"},
      {AdEvent::Reward, "Rewarded interstitial ad received reward"},
      {AdEvent::Revenue, "Rewarded interstitial ad revenue paid"},
      {AdEvent::Hidden, "Rewarded interstitial ad dismissed"},
      {AdEvent::DisplayFailed,
       "Rewarded interstitial ad failed to display with error code: NO_FILL"},
  };
  for (const Case& c : cases) {
    sc::Log::clear();
    report(AdFormat::RewardedInterstitial, c.event);
    // The whole log is compared, so a handler that wrote a second line would fail here.
    EXPECT_EQ(logLines(), (std::vector<std::string>{c.line}));
  }
  EXPECT_EQ(garage.paid, 0);
  EXPECT_FALSE(AdsManager::rewardonce);

  // The table ends with a failed display, so the ad is reported loaded again before the show.
  report(AdFormat::RewardedInterstitial, AdEvent::Loaded);
  m.call("ShowRewardedInterstitialAd");
  EXPECT_EQ(calls().back(), "show rewarded_interstitial");
}

}  // namespace
