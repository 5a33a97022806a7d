/*
 * Runs the boot scene's loading screen through simulated time and checks when the main menu
 * replaces it. Offline, the menu comes after a short splash; online, the load is held behind a
 * tap-to-continue button, and a press opens the gate after a delay and asks for an ad. Other tests
 * cover a connection that changes midway, repeated presses, the click sound, and calls to
 * LoadScene by name. Reachability and stored settings are set before startIn(), since the scene
 * starts running there.
 */
#include "core/LoadingSecne.h"
#include "core/SceneFlowWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"

#include <algorithm>

namespace {

// The boot scene's parts, with an ad manager whose settings are refused so that it makes no
// calls of its own: every ad call seen comes from the loading screen.
const char* kBoot = R"({ "objects": [
  { "id": "ads", "name": "AdsManager", "survives": true,
    "components": [ { "type": "AdsManager", "NoxSdkKey": "" } ] },
  { "id": "splash", "name": "Splash", "active": false },
  { "id": "loader", "name": "Loader",
    "components": [ { "type": "AudioSource", "clip": "click" },
                    { "type": "LoadingSecne", "Splsh": "splash", "tapToContinueBtn": "tap", "clickSound": "loader" } ] },
  { "id": "tap", "name": "Tap", "active": false,
    "components": [ { "type": "Button", "onClick": [ { "target": "loader", "component": "LoadingSecne", "op": "TabToContinue" } ] } ] } ] })";

// What ShowAdIfReady leaves behind when neither an app-open ad nor an interstitial is ready.
const char* kNoAdShown = "interstial Not Ready.";

class BootScreen : public sctest::SceneFlowWorld {
protected:
  // The scenes are only registered here, so each test can prepare its settings before calling
  // startIn(). The boot scene has index 0 and the menu index 1, which is how the tests tell them
  // apart.
  BootScreen() {
    useScenes(
        {{"boot.json", 0, {"Boot"}, kBoot},
         {"menu.json", 1, {"Main menu", "MainMenu"}, R"({ "objects": [ { "name": "Menu" } ] })"}});
  }
  // Usable only while the boot scene is loaded, as the menu scene has no Loader object.
  game::LoadingSecne& loader() { return *object("Loader").getComponent<game::LoadingSecne>(); }
  bool tapShown() { return activeInHierarchy("Tap"); }
  // Runs until the tap-to-continue button shows; false if it does not within maxSeconds.
  bool untilTap(double maxSeconds) {
    return runUntil([&] { return tapShown(); }, maxSeconds);
  }
};

// The scene data has the splash switched off, so seeing it active shows that the loader switched
// it on.
TEST_F(BootScreen, enable_shows_the_splash) {
  startIn(0);
  EXPECT_TRUE(activeInHierarchy("Splash"));
  EXPECT_FALSE(tapShown());
}

struct Timeline {
  const char* name;
  bool online;
  double timeScale;
  friend void PrintTo(const Timeline& t, std::ostream* os) { *os << t.name; }
};

class BootTimeline : public BootScreen, public ::testing::WithParamInterface<Timeline> {};

// Offline: build index 1 after 3 scaled seconds plus its load, no gate, no ads, no analytics.
// Online: the button after 10 + 1.2 scaled seconds plus the load; the menu 1.5 real seconds
// after the press, with analytics set up and an app-open ad asked for and shown.
TEST_P(BootTimeline, main_menu_arrives_on_time_with_only_the_online_set_up) {
  const Timeline& t = GetParam();
  // Must come before startIn(): a change during the splash no longer alters the path, as
  // ReachabilityReadOnce checks.
  sc::Reachability::setOverride(t.online);
  world.clock().setTimeScale(t.timeScale);
  startIn(0);
  // Scaled delays turned into real seconds: at double speed the online 11.2 s become 5.6 and the
  // offline 3 s become 1.5.
  const double splash = (t.online ? 10.0 + 1.2 : 3.0) / t.timeScale;

  runFor(splash - 0.04);
  EXPECT_EQ(sceneIndex(), 0) << "nothing may replace the splash before " << splash << " s";
  EXPECT_FALSE(tapShown());

  if (!t.online) {
    // A negative answer means the scene did not come up within the limit.
    const double load = secondsUntilScene(1, 1.0);
    ASSERT_GE(load, 0.0) << "the main menu did not come up offline";
    EXPECT_LT(load, 0.4);
    EXPECT_TRUE(adCalls().empty());
    EXPECT_EQ(logCount(kNoAdShown), 0);
    EXPECT_FALSE(sc::Analytics::current().initialized());
    // The same event is recorded as an impression on the online path; here analytics was never set
    // up, so nothing may be recorded.
    ads().inject(sc::AdFormat::AppOpen, sc::AdEvent::Revenue);
    frames(2);
    EXPECT_TRUE(sc::Analytics::current().impressions().empty());
    return;
  }

  ASSERT_TRUE(untilTap(0.5)) << "the button did not show at the gate";
  EXPECT_EQ(sceneIndex(), 0) << "a held load must not switch by itself";
  EXPECT_GE(adCallCount("load app_open"), 1);
  EXPECT_TRUE(sc::Analytics::current().initialized());
  EXPECT_EQ(logCount("0"), 1) << "the progress at the start of the load is logged once";
  ads().inject(sc::AdFormat::AppOpen, sc::AdEvent::Revenue);
  frames(1);
  EXPECT_EQ(sc::Analytics::current().impressions().size(), 1u);

  // Idle frames before the press, so that a delay counted from the button's appearance instead of
  // the press would open the gate too early.
  frames(30);
  ASSERT_TRUE(press("Tap"));
  // The same wait serves both time scales because this delay runs in real time. If it were scaled,
  // double speed would open the gate after 0.75 s.
  runFor(1.48);
  EXPECT_EQ(sceneIndex(), 0) << "the gate opens 1.5 real seconds after the press";
  EXPECT_EQ(logCount(kNoAdShown), 0);
  // The gate is due 0.02 s from here, and the limit of 0.1 s below leaves room for the switch
  // itself.
  const double rest = secondsUntilScene(1, 0.5);
  ASSERT_GE(rest, 0.0) << "the main menu did not come up after the press";
  EXPECT_LT(rest, 0.1);
  EXPECT_EQ(logCount(kNoAdShown), 1) << "one ad request in the step that opens the gate";
  EXPECT_EQ(logCount("0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Boot, BootTimeline,
                         ::testing::Values(Timeline{"offline", false, 1.0},
                                           Timeline{"offline_at_double_speed", false, 2.0},
                                           Timeline{"online", true, 1.0},
                                           Timeline{"online_at_double_speed", true, 2.0}),
                         [](const auto& p) { return std::string(p.param.name); });

// The connection when the loader starts, and what it turns into during the splash.
struct Change {
  const char* name;
  bool atEnable;
  bool later;
  friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

class ReachabilityReadOnce : public BootScreen, public ::testing::WithParamInterface<Change> {};

TEST_P(ReachabilityReadOnce, a_change_during_the_splash_does_not_change_the_path) {
  sc::Reachability::setOverride(GetParam().atEnable);
  startIn(0);
  // Gives the loader a few frames to read the connection before it is changed.
  frames(5);
  sc::Reachability::setOverride(GetParam().later);
  // Offline, the 3 s splash is over after this, so the menu is due at once. Online, the button is
  // due 11.2 s after the start, which the further 8.5 s cover.
  runFor(3.0);
  if (!GetParam().atEnable) {
    EXPECT_GE(secondsUntilScene(1, 0.5), 0.0) << "the offline path stays offline";
  } else {
    EXPECT_EQ(sceneIndex(), 0);
    EXPECT_TRUE(untilTap(8.5)) << "the online path stays online";
  }
}

INSTANTIATE_TEST_SUITE_P(Boot, ReachabilityReadOnce,
                         ::testing::Values(Change{"comes_up", false, true},
                                           Change{"goes_down", true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BootScreen, held_load_shows_the_button_again_every_frame_until_the_press) {
  startIn(0);
  ASSERT_TRUE(untilTap(12.0));
  for (int i = 0; i < 60; ++i) {
    // Hidden by hand on each pass, so the button can only be back if the loader shows it again in
    // the following frame.
    object("Tap").setActive(false);
    frames(1);
    ASSERT_TRUE(tapShown()) << "frame " << i;
  }
  EXPECT_EQ(sceneIndex(), 0);
}

class SecondPress : public BootScreen, public ::testing::WithParamInterface<int> {};

// The parameter is the number of frames between the two presses. Each press runs its own delay and
// ad request, and both requests must be logged by the time the menu is up.
TEST_P(SecondPress, opens_the_gate_again_and_asks_for_one_more_ad) {
  startIn(0);
  ASSERT_TRUE(untilTap(12.0));
  ASSERT_TRUE(press("Tap"));
  frames(GetParam());
  ASSERT_TRUE(press("Tap")) << "the button stays active after a press";
  ASSERT_GE(secondsUntilScene(1, 2.0), 0.0);
  EXPECT_EQ(logCount(kNoAdShown), 2);
}

INSTANTIATE_TEST_SUITE_P(Boot, SecondPress, ::testing::Values(0, 1), [](const auto& p) {
  return p.param == 0 ? std::string("in_the_same_frame") : std::string("in_the_next_frame");
});

class ClickSwitch : public BootScreen, public ::testing::WithParamInterface<int> {};

// The parameter is the stored "Sound" value. The click must be played exactly once with either
// value.
TEST_P(ClickSwitch, the_button_plays_the_whole_click_whatever_the_sound_switch_says) {
  sc::Prefs::setInt("Sound", GetParam());
  startIn(0);
  ASSERT_TRUE(untilTap(12.0));
  ASSERT_TRUE(press("Tap"));
  const auto played = soundsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "play click"), 1);
}

INSTANTIATE_TEST_SUITE_P(Boot, ClickSwitch, ::testing::Values(0, 1),
                         [](const auto& p) { return "sound_" + std::to_string(p.param); });

TEST_F(BootScreen, load_scene_gates_the_named_scene) {
  startIn(0);
  // Drops the loader's own pending calls, so that only the LoadScene call below can start a load.
  loader().cancelInvoke();
  ASSERT_TRUE(loader().call("LoadScene", sc::OpArg::of("MainMenu")));
  EXPECT_EQ(loader().sceneName, "MainMenu");
  // Calling LoadScene directly skips the 10 s wait and leaves the 1.2 s one, so the button must
  // still be hidden 0.04 s before that ends.
  runFor(1.16);
  EXPECT_FALSE(tapShown());
  ASSERT_TRUE(untilTap(0.5));
  ASSERT_TRUE(press("Tap"));
  // At least the 1.5 s between press and gate must pass before the menu comes.
  EXPECT_GE(secondsUntilScene(1, 2.0), 1.5);
}

TEST_F(BootScreen, an_unknown_scene_name_logs_one_line_and_the_splash_stays) {
  startIn(0);
  loader().cancelInvoke();
  loader().call("LoadScene", sc::OpArg::of("Nowhere"));
  // Runs well past the 1.2 s after which the load would begin, so a late switch or a line logged
  // again on later frames would be seen.
  runFor(3.0);
  EXPECT_EQ(sceneIndex(), 0);
  EXPECT_FALSE(tapShown());
  EXPECT_EQ(
      std::count_if(logLines().begin(), logLines().end(),
                    [](const std::string& l) { return l.find("Nowhere") != std::string::npos; }),
      1);
}

}  // namespace
