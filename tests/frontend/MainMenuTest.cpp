/*
 * Runs the MainMenu component against a menu scene with its panels, switches and sound sources,
 * and checks each operation by what it changes. A test prepares preferences, static flags or the
 * clock, calls open() for the first frame, then calls operations by name and reads the effects
 * from object activity, recorded sounds, ad calls, opened addresses, toasts and analytics events.
 * Some state is static and outlives a scene load, so several tests use visitAgain() to tell what
 * happens once from what happens on each visit.
 */
#include "core/SceneFlowWorld.h"
#include "core/StoreLinks.h"
#include "frontend/LinkSettings.h"
#include "frontend/MainMenu.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/services/App.h"
#include "platform/services/Toast.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Prefs.h"

#include <algorithm>
#include <optional>

namespace {

// Only this scene has an AdsManager; "survives" keeps it alive when the menu loads, and the banner
// and rectangle checks need it there.
const char* kBoot = R"({ "objects": [
  { "name": "AdsManager", "survives": true, "components": [ { "type": "AdsManager" } ] } ] })";

// A main menu with every reference set; the garage panel is an empty stand-in.
const char* kMenu = R"({ "objects": [
  { "id": "menu", "name": "Menu",
    "components": [ { "type": "MainMenu", "Exitdialog": "exit", "VehicleSelectionPanel": "garage",
                      "settingPanel": "settings", "mainMenuPanel": "main", "blackAd": "black",
                      "splash_screen": "splash", "audio": "musicobj", "As": "click", "source": "music",
                      "Ac": "click", "SoundToggle": ["soundOff", "soundOn"],
                      "MusicToggle": ["musicOff", "musicOn"] } ] },
  { "id": "click", "name": "ClickSource", "components": [ { "type": "AudioSource" } ] },
  { "id": "music", "name": "MusicSource",
    "components": [ { "type": "AudioSource", "clip": "music", "loop": true, "playOnAwake": true } ] },
  { "id": "musicobj", "name": "MusicObject" },
  { "id": "main", "name": "MainPanel" },
  { "id": "garage", "name": "Garage", "active": false },
  { "id": "settings", "name": "Settings", "active": false },
  { "id": "exit", "name": "ExitDialog", "active": false },
  { "id": "black", "name": "Black", "active": false },
  { "id": "splash", "name": "SplashOverlay" },
  { "id": "soundOff", "name": "SoundOff" }, { "id": "soundOn", "name": "SoundOn" },
  { "id": "musicOff", "name": "MusicOff" }, { "id": "musicOn", "name": "MusicOn" } ] })";

// Holds no state of its own beyond the registered scenes. MusicAtStart and SwitchToggle derive
// from it to run the same menu with a table of stored values.
class MainMenuTest : public sctest::SceneFlowWorld {
protected:
  MainMenuTest() {
    useScenes(
        {{"boot.json", 0, {"Boot"}, kBoot}, {"menu.json", 1, {"Main menu", "MainMenu"}, kMenu}});
  }
  // Opens the main menu and runs its first frame.
  void open() {
    startIn(1);
    frames(1);
  }
  // Loads the main menu again, as the gameplay scene's home button does.
  void visitAgain() {
    // Loads directly instead of starting anew, so static flags and recorded calls carry over from
    // the first visit. Two frames are run so that the new menu has had its first one.
    sc::Scenes::load(1);
    frames(2);
  }
  game::MainMenu& menu() { return *object("Menu").getComponent<game::MainMenu>(); }
  // A running total since the start of the test; callers compare two readings.
  long clicks() const {
    const auto s = soundsPlayed();
    return std::count(s.begin(), s.end(), "oneshot click");
  }
  // Kind, status and name must all match, so other events in the same list are not counted.
  long menuStarts() const {
    const auto& ev = sc::Analytics::current().events();
    return std::count_if(ev.begin(), ev.end(), [](const sc::AnalyticsEvent& e) {
      return e.kind == sc::AnalyticsEvent::Kind::Progression && e.status == "start" &&
             e.name == "MainMEnu_Start";
    });
  }
};

TEST_F(MainMenuTest,
       first_start_shows_the_black_cover_for_04_scaled_seconds_and_later_visits_do_not) {
  open();
  EXPECT_TRUE(activeInHierarchy("Black"));
  // The flag is already cleared while the cover is still up, so it cannot be used to tell whether
  // the cover is showing.
  EXPECT_FALSE(game::MainMenu::appOpenAdsCall);
  // 0.36 s is short of the 0.4 s and 0.42 s is past it, with room for the frame open() has already
  // run.
  runFor(0.36);
  EXPECT_TRUE(activeInHierarchy("Black"));
  runFor(0.06);
  EXPECT_FALSE(activeInHierarchy("Black"));
  visitAgain();
  EXPECT_FALSE(activeInHierarchy("Black")) << "the cover shows once per process";
  EXPECT_EQ(menuStarts(), 2) << "every first frame reports the main-menu start";
}

TEST_F(MainMenuTest, coming_back_from_the_level_selection_opens_on_the_garage_once) {
  // Set before open() because the first frame acts on it. That frame also clears it, which is why
  // the second visit shows the main panel.
  game::MainMenu::isvechile = true;
  open();
  EXPECT_TRUE(activeInHierarchy("Garage"));
  EXPECT_FALSE(activeInHierarchy("MainPanel"));
  EXPECT_FALSE(activeInHierarchy("SplashOverlay"));
  EXPECT_FALSE(game::MainMenu::isvechile);
  visitAgain();
  EXPECT_FALSE(activeInHierarchy("Garage"));
  EXPECT_TRUE(activeInHierarchy("MainPanel"));
  EXPECT_TRUE(activeInHierarchy("SplashOverlay"));
}

TEST_F(MainMenuTest, first_frame_restores_time_and_volume_and_logs_the_time_scale_found) {
  // Volume and time scale are both put at 0, as a scene left while muted and paused would leave
  // them.
  sc::Audio::setListenerVolume(0.0f);
  world.clock().setTimeScale(0.0);
  open();
  // The log must hold the scale from before the reset; a line written after it would read 1.
  EXPECT_TRUE(logged("TimeScale:0"));
  EXPECT_EQ(sc::Time::timeScale(), 1.0);
  EXPECT_EQ(sc::Audio::listenerVolume(), 1.0f);
}

// The source and the shown switch are judged separately, as they follow different rules:
// "sourceStopped" is about playback, "on" about the music object and the two faces. An empty
// "music" is a missing key.
struct Switch {
  const char* name;
  std::optional<int> music;
  bool sourceStopped, on;
  friend void PrintTo(const Switch& s, std::ostream* os) { *os << s.name; }
};

class MusicAtStart : public MainMenuTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(MusicAtStart, shows_the_switch_and_the_music_object) {
  // An empty value leaves the key out altogether, so the component's own default is what gets
  // tested.
  if (GetParam().music) sc::Prefs::setInt("Music", *GetParam().music);
  open();
  EXPECT_EQ(!object("MusicSource").getComponent<sc::AudioSource>()->isPlaying(),
            GetParam().sourceStopped);
  EXPECT_EQ(activeInHierarchy("MusicObject"), GetParam().on);
  EXPECT_EQ(activeInHierarchy("MusicOn"), GetParam().on);
  EXPECT_EQ(activeInHierarchy("MusicOff"), !GetParam().on);
}

// Only 0 stops the source and only 1 or a missing key counts as on. A stored 7 falls between the
// two: the music source keeps playing while its object is hidden and the off face shows.
INSTANTIATE_TEST_SUITE_P(Menu, MusicAtStart,
                         ::testing::Values(Switch{"missing", std::nullopt, false, true},
                                           Switch{"on", 1, false, true},
                                           Switch{"off", 0, true, false},
                                           Switch{"seven_shows_off", 7, false, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// "key" is the stored preference, "op" the operation that flips it, and "onFace" the object that
// may be visible only when the new value is 1.
struct Toggle {
  const char* name;
  const char* key;
  const char* op;
  std::optional<int> stored;
  int after;
  const char* onFace;
  friend void PrintTo(const Toggle& t, std::ostream* os) { *os << t.name; }
};

class SwitchToggle : public MainMenuTest, public ::testing::WithParamInterface<Toggle> {};

TEST_P(SwitchToggle, stores_the_flip_shows_it_logs_it_and_plays_no_click) {
  const Toggle& t = GetParam();
  if (t.stored) sc::Prefs::setInt(t.key, *t.stored);
  open();
  // Read after opening, so the comparison at the end covers the toggle alone.
  const long before = clicks();
  ASSERT_TRUE(menu().call(t.op));
  // The fallback of -1 is never an expected result, so a toggle that stores nothing fails here.
  EXPECT_EQ(sc::Prefs::getInt(t.key, -1), t.after);
  EXPECT_EQ(activeInHierarchy(t.onFace), t.after == 1);
  // The log line is the bare new value, "0" or "1", and must be the last one written.
  EXPECT_EQ(logLines().back(), std::to_string(t.after));
  EXPECT_EQ(clicks(), before);
}

// A missing key counts as on and flips to 0. Anything stored other than 1 counts as off, so both 0
// and 7 flip to 1.
INSTANTIATE_TEST_SUITE_P(
    Menu, SwitchToggle,
    ::testing::Values(
        Toggle{"sound_fresh", "Sound", "SoundToggleFunction", std::nullopt, 0, "SoundOn"},
        Toggle{"sound_off_to_on", "Sound", "SoundToggleFunction", 0, 1, "SoundOn"},
        Toggle{"sound_seven_to_on", "Sound", "SoundToggleFunction", 7, 1, "SoundOn"},
        Toggle{"music_fresh", "Music", "MusicToggleFunction", std::nullopt, 0, "MusicOn"},
        Toggle{"music_seven_to_on", "Music", "MusicToggleFunction", 7, 1, "MusicOn"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MainMenuTest, a_stored_sound_switch_of_7_is_shown_off) {
  // Agrees with the toggle table, where 7 counts as off: the player sees off, and the next flip
  // stores 1.
  sc::Prefs::setInt("Sound", 7);
  open();
  EXPECT_TRUE(activeInHierarchy("SoundOff"));
  EXPECT_FALSE(activeInHierarchy("SoundOn"));
}

struct Click {
  const char* op;
  bool clicks;
};

// Which buttons click (only while "Sound" is 1) and which never do.
TEST_F(MainMenuTest, buttons_click_only_while_sound_is_1_and_toggles_never) {
  // "Yes" and "SelectCar" are not in the table; they have tests of their own below.
  const Click table[] = {{"Play", true},
                         {"Setting", true},
                         {"OkSetting", true},
                         {"Exit", true},
                         {"No", true},
                         {"Rateus", true},
                         {"Moregame", true},
                         {"PrivacyPolicy", true},
                         {"Privacy", true},
                         {"SoundToggleFunction", false},
                         {"MusicToggleFunction", false},
                         {"SplashScreenoff", false}};
  open();
  for (int sound : {1, 0, 7}) {
    for (const Click& c : table) {
      // Stored again for each row, because SoundToggleFunction rewrites this key and would change
      // the setting for the rows after it. It also shows that the switch is read at each click,
      // not once at opening.
      sc::Prefs::setInt("Sound", sound);
      const long before = clicks();
      ASSERT_TRUE(menu().call(c.op));
      // The condition groups as (c.clicks && sound == 1) ? 1 : 0, so "Play" expects one click at 1
      // and none at 0 or 7.
      EXPECT_EQ(clicks() - before, c.clicks && sound == 1 ? 1 : 0)
          << c.op << " with Sound " << sound;
    }
  }
}

TEST_F(MainMenuTest, panels_and_the_medium_rectangle_ad) {
  open();
  // The steps depend on their order: each check reads the last ad call, so a closing operation has
  // to follow the one that opened its panel.
  menu().call("Setting");
  EXPECT_TRUE(activeInHierarchy("Settings"));
  EXPECT_EQ(adCalls().back(), "show mrec");
  menu().call("OkSetting");
  EXPECT_FALSE(activeInHierarchy("Settings"));
  EXPECT_EQ(adCalls().back(), "hide mrec");
  menu().call("Exit");
  EXPECT_TRUE(activeInHierarchy("ExitDialog"));
  EXPECT_EQ(adCalls().back(), "show mrec");
  menu().call("No");
  EXPECT_FALSE(activeInHierarchy("ExitDialog"));
  EXPECT_EQ(adCalls().back(), "hide mrec");
  menu().call("Play");
  EXPECT_TRUE(activeInHierarchy("Garage"));
  EXPECT_FALSE(activeInHierarchy("MainPanel"));
  menu().call("SplashScreenoff");
  EXPECT_FALSE(activeInHierarchy("SplashOverlay"));
}

TEST_F(MainMenuTest, yes_quits_with_the_exit_ad_still_up) {
  open();
  menu().call("Exit");
  // Counted after Exit has shown its rectangle, so an extra "hide mrec" from Yes would show up as
  // a difference.
  const auto callsBefore = adCalls().size();
  menu().call("Yes");
  EXPECT_TRUE(sc::App::quitRequested());
  EXPECT_EQ(adCalls().size(), callsBefore);
}

TEST_F(MainMenuTest, select_car_stores_the_vehicle_index) {
  open();
  // The argument reaches the store unchanged: 3 goes in and 3 is read back, with no shift between
  // counting from 0 and from 1.
  menu().call("SelectCar", sc::OpArg::of(3));
  EXPECT_EQ(sc::Prefs::getInt("Equiped", -1), 3);
}

TEST_F(MainMenuTest, each_visit_asks_for_the_banner_at_the_first_frame_and_two_real_seconds_later) {
  open();
  EXPECT_EQ(adCallCount("show banner"), 1);
  // One request from the first frame, none more at 1.9 s, the second by 2.1 s. The further 5 s
  // prove that it does not repeat.
  runFor(1.9);
  EXPECT_EQ(adCallCount("show banner"), 1);
  runFor(0.2);
  EXPECT_EQ(adCallCount("show banner"), 2);
  runFor(5.0);
  EXPECT_EQ(adCallCount("show banner"), 2);
  // Two frames are far less than two seconds, so the new visit has made only its first request: 2
  // + 1 = 3.
  visitAgain();
  EXPECT_EQ(adCallCount("show banner"), 3) << "the count is per visit";
}

TEST_F(MainMenuTest, links_open_their_build_setting_addresses) {
  open();
  const std::pair<const char*, std::string> table[] = {
      {"Rateus", std::string(game::StoreLinks::ownStorePage())},
      {"Moregame", std::string(game::LinkSettings::developerPage())},
      {"PrivacyPolicy", std::string(game::LinkSettings::homePage())},
      {"Privacy", std::string(game::LinkSettings::privacyPolicy())}};
  for (const auto& [op, url] : table) {
    menu().call(op);
    // Checked first because back() on an empty list is undefined.
    ASSERT_FALSE(openedUrls().empty()) << op;
    EXPECT_EQ(openedUrls().back(), url) << op;
  }
  // Four operations and four addresses in total, so none of them opened its link twice.
  EXPECT_EQ(openedUrls().size(), 4u);
  // Every outbound link is one a desktop can open.
  for (const auto& [op, url] : table) EXPECT_EQ(url.rfind("https://", 0), 0u) << op << " " << url;
  EXPECT_NE(game::StoreLinks::ownStorePage().find("details?id="), std::string_view::npos);
}

// With no xdg-open the four link buttons would seem to do nothing: a toast says the link failed.
TEST_F(MainMenuTest, a_link_nothing_can_open_says_so_in_a_toast_and_an_opened_one_does_not) {
  open();
  // Runs with the launcher the test world starts with, as the contrast to the failing one set
  // next.
  menu().Rateus();
  EXPECT_TRUE(sc::Toast::current().texts().empty()) << "opened: no toast";
  // A launcher reports failure by returning a message, and this one fails each time. The replaced
  // launcher is kept so that it can be put back at the end.
  const auto previous = sc::UrlOpener::setLauncher(
      [](const std::vector<std::string>&) { return std::string("No such file or directory"); });
  for (const char* op : {"Rateus", "Moregame", "PrivacyPolicy", "Privacy"}) {
    // Toasts pile up in one list, so each operation is checked for adding exactly one.
    const std::size_t before = sc::Toast::current().texts().size();
    menu().call(op);
    ASSERT_EQ(sc::Toast::current().texts().size(), before + 1) << op;
    // The searched text runs into the start of the address, so a toast that leaves out the link
    // would fail.
    EXPECT_NE(sc::Toast::current().texts().back().find("could not be opened: https://"),
              std::string::npos)
        << sc::Toast::current().texts().back();
  }
  // The launcher is set through a static function and not through the fixture, so the test itself
  // restores it.
  sc::UrlOpener::setLauncher(previous);
}

}  // namespace
