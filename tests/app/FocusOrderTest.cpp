// The keyboard's and the pad's way round every shipped menu panel: which buttons the focus
// visits, in Tab's order, and where it starts.
#include "app/GameShortcuts.h"
#include "core/SceneFlowWorld.h"
#include "platform/audio/AudioBackend.h"
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/scene/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/services/App.h"
#include "platform/services/Installed.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Input, pointer and bindings are static, so they are reset both before and after each test;
// otherwise a key held or rebound in one test would reach the next.
class FocusOrder : public sctest::SceneFlowWorld {
protected:
  FocusOrder() {
    sc::Input::reset();
    sc::Pointer::reset();
    sc::Bindings::reset();
    sc::Pointer::setScreenSize({1920, 1080});
    // These names decide which button a panel's focus starts on; the tests below compare focused()
    // against that choice.
    world.system<sc::FocusNavigator>().setDefaultNames(app::focusFirstButtons());
    app::bindGameShortcuts(world.system<sc::ButtonShortcuts>());
    useGameScenes();
    // No ad fills: the boxes would cover buttons of the panels, which is the layout's business.
    sc::SimulatedAdSettings none;
    none.fill = false;
    useAdNetwork(none);
  }
  ~FocusOrder() override {
    sc::Input::reset();
    sc::Pointer::reset();
    sc::Bindings::reset();
    sc::App::resetQuit();
  }
  // One frame with the key down and one with it up, so that two taps of the same key in a row
  // count as two presses.
  void tap(sc::Key k) {
    sc::Input::setKey(k, true);
    frames(1);
    sc::Input::setKey(k, false);
    frames(1);
  }
  // A failed ASSERT in here returns from this helper only; the calling test carries on.
  void mainMenu() {
    startIn("MainMenu");
    runFor(0.5);
    if (activeInHierarchy("MenuSplash")) ASSERT_TRUE(press("MenuSplash"));
    frames(1);
    ASSERT_TRUE(activeInHierarchy("MainMenuPanel"));
  }
  // Lays the current world out afresh and asks the navigator what can take the focus. The size
  // must match the one given to Pointer in the constructor, so that the list and the live focus
  // are worked out for the same screen.
  std::vector<std::string> order() {
    const glm::vec2 screen{1920, 1080};
    std::vector<std::string> out;
    for (sc::Component* b :
         sc::FocusNavigator::focusable(sc::UiLayout::collect(world, screen), screen))
      out.push_back(b->gameObject().name());
    return out;
  }
  std::string focused() {
    sc::Component* b = world.system<sc::FocusNavigator>().focused();
    return b ? b->gameObject().name() : "none";
  }
};

// One panel, reached by loading its scene and pressing the listed buttons in turn.
struct Panel {
  const char* what;
  const char* scene;
  std::vector<const char*> presses;  // buttons pressed to reach the panel
  const char* first;                 // where the focus starts ("none" until a key shows it)
  std::vector<std::string> order;    // Tab's order
};

// For each panel this compares the computed list, the starting focus and the path that Tab really
// takes, so a list that is right but not followed by the key still fails.
TEST_F(FocusOrder, each_menu_panel_has_its_buttons_in_reading_order_and_starts_on_its_ok) {
  const std::vector<Panel> panels = {
      {"main menu",
       "MainMenu",
       {},
       "PlayButton",
       {"ExitButton", "PlayButton", "SettingsButton", "RateButton", "MoreGamesButton",
        "WebsiteButton", "PrivacyButton"}},
      {"settings",
       "MainMenu",
       {"SettingsButton"},
       "SettingsOkButton",
       // Two columns of rows: reading order takes each row across both, a volume slider with
       // the row beside it.
       {"SoundToggle", "Display Button", "EffectsVolumeSlider", "V-sync Button", "MusicToggle",
        "Anti-aliasing Button", "MusicVolumeSlider", "Render scale Button",
        "SettingsControlsButton", "SettingsOkButton"}},
      {"exit dialog", "MainMenu", {"ExitButton"}, "none", {"ExitYesButton", "ExitNoButton"}},
      {"garage",
       "MainMenu",
       {"PlayButton"},
       "SelectButton",
       {"GarageBackButton", "NextButton", "SelectButton", "WatchVideoButton"}},
      {"garage, a vehicle to buy",
       "MainMenu",
       {"PlayButton", "NextButton"},
       "none",
       {"GarageBackButton", "PreviousButton", "NextButton", "BuyButton", "WatchVideoButton"}},
      {"not enough cash",
       "MainMenu",
       {"PlayButton", "NextButton", "BuyButton"},
       "none",
       {"NotEnoughVideoButton", "NotEnoughBackButton"}},
      {"level selection",
       "LevelSelection",
       {},
       "Level1",
       {"BackButton", "Level1", "Lock2", "Lock3", "Lock4", "Lock5", "Lock6", "Lock7", "Lock8",
        "Lock9", "Lock10", "Lock11", "Lock12", "Lock13", "Lock14", "Lock15", "RobotRescueButton"}},
      {"robot levels",
       "LevelSelection",
       {"RobotRescueButton"},
       "RobotLevel1",
       {"RobotCloseButton", "RobotLevel1", "RobotLock2", "RobotLock3", "RobotLock4", "RobotLock5",
        "RobotLock6", "RobotLock7", "RobotLock8", "RobotLock9", "RobotLock10"}},
  };
  for (const Panel& p : panels) {
    // Loading the scene again for each panel keeps the presses of the one before from counting.
    startIn(p.scene);
    runFor(0.5);
    if (activeInHierarchy("MenuSplash")) ASSERT_TRUE(press("MenuSplash"));
    frames(1);
    for (const char* b : p.presses) {
      ASSERT_TRUE(press(b)) << p.what << ": " << b;
      runFor(0.3);
    }
    // Both checks come before any key is tapped, because the first Tab already moves the focus.
    EXPECT_EQ(order(), p.order) << p.what;
    EXPECT_EQ(focused(), p.first) << p.what;
    // Tab from the start visits them all in that order and comes round again.
    std::vector<std::string> visited;
    // As many taps as there are buttons make exactly one full round, so a panel that starts on a
    // shown button must end on that same button.
    for (std::size_t i = 0; i < p.order.size(); ++i) {
      tap(sc::Key::Tab);
      visited.push_back(focused());
    }
    std::vector<std::string> expected = p.order;
    // With "none" the first Tab lands on the first button, so the visits match the order as it
    // stands.
    if (std::string(p.first) != "none") {
      // From a focus already shown, Tab steps on from it.
      const auto at = std::find(expected.begin(), expected.end(), p.first);
      // The rotation puts the button after the start at the front. On the main menu PlayButton is
      // second, so the visits run from SettingsButton through PrivacyButton and ExitButton to
      // PlayButton. In the settings the start is the last button, so at + 1 is the end and the
      // order stays unrotated.
      std::rotate(expected.begin(), at + 1 == expected.end() ? expected.begin() : at + 1,
                  expected.end());
    }
    EXPECT_EQ(visited, expected) << p.what;
  }
}

// The starting button follows from the stored progress: 3 gives Level3, and 99 is held to the last
// level, 15. Enter must then act on that button with no other key before it.
TEST_F(FocusOrder, the_level_selections_start_on_the_next_mission_and_enter_plays_it) {
  struct Case {
    const char* what;
    const char* key;  // the progress stored
    int stored;
    const char* open;   // pressed to reach the panel, or ""
    const char* first;  // where the focus starts
    const char* shows;  // what Enter brings up from there
  };
  const std::vector<Case> cases = {
      {"mission 3 reached", "unlocklevelno", 3, "", "Level3", "SelectButton"},
      {"every mission done", "unlocklevelno", 15, "", "Level15", "SelectButton"},
      {"out of range above", "unlocklevelno", 99, "", "Level15", "SelectButton"},
      {"robot level 4 reached", "robotunlocklevelno", 4, "RobotRescueButton", "RobotLevel4",
       "RobotLoadingPanel"},
  };
  for (const Case& c : cases) {
    // A new store for each case, so progress stored by one cannot leak into the next. It has to be
    // in place, with its value set, before the scene loads.
    sc::Installed<sc::Prefs> progress(sc::SettingsStore::inMemory());
    sc::Prefs::setInt(c.key, c.stored);
    startIn("LevelSelection");
    runFor(0.5);
    if (*c.open) {
      ASSERT_TRUE(press(c.open)) << c.what;
      runFor(0.3);
    }
    EXPECT_EQ(focused(), c.first) << c.what;
    // The focus has to be visible already, since the next key is Enter itself and not one that
    // would bring it up.
    EXPECT_TRUE(world.system<sc::FocusNavigator>().shown()) << c.what;
    tap(sc::Key::Enter);
    runFor(4.0);  // the brief is typed before its start button shows
    EXPECT_TRUE(activeInHierarchy(c.shows)) << c.what;
  }
}

// Each case walks from the ok button to the effects slider, taps its keys, then compares the
// slider, the stored volume and the audio gain. A key that leaves the slider must change none of
// the three.
TEST_F(FocusOrder, a_volume_slider_is_reached_by_down_and_moved_by_left_and_right) {
  struct Case {
    const char* what;
    int stored;                 // the effects volume before the panel opens
    std::vector<sc::Key> keys;  // pressed once the slider has the focus
    int value;                  // the slider, the stored volume and its gain afterwards
    const char* focus;          // where the focus is then
  };
  using K = sc::Key;
  const std::vector<Case> cases = {
      {"Right raises it a step", 50, {K::Right}, 55, "EffectsVolumeSlider"},
      {"Left lowers it a step", 50, {K::Left}, 45, "EffectsVolumeSlider"},
      {"the D-pad moves it too",
       50,
       {K::GamepadDpadRight, K::GamepadDpadRight},
       60,
       "EffectsVolumeSlider"},
      {"Left at 0 stays at 0", 0, {K::Left, K::Left}, 0, "EffectsVolumeSlider"},
      {"Right at 100 stays at 100", 100, {K::Right}, 100, "EffectsVolumeSlider"},
      {"Tab leaves it for the row beside it", 50, {K::Tab, K::Right}, 50, "V-sync Button"},
      {"Down leaves it for the Music switch", 50, {K::Down}, 50, "MusicToggle"},
      {"Up goes back to the Sound switch", 50, {K::Up}, 50, "SoundToggle"},
      {"Enter presses nothing, not even the ok", 50, {K::Enter}, 50, "EffectsVolumeSlider"},
  };
  for (const Case& c : cases) {
    sc::Installed<sc::DesktopPrefs> desktop(sc::SettingsStore::inMemory());
    sc::DesktopPrefs::setInt("effects_volume", c.stored);
    // The gain is set to 1 whatever volume is stored, as a marker: with 50 stored, a gain still at
    // 1 afterwards shows that nothing was applied.
    sc::Audio::setGroupGain(sc::AudioGroup::Effects, 1.0f);
    mainMenu();
    ASSERT_TRUE(press("SettingsButton"));
    runFor(0.3);
    // The ok button is last in Tab's order, so one step wraps to the first.
    tap(sc::Key::Tab);  // from the ok round to the first row
    ASSERT_EQ(focused(), "SoundToggle") << c.what;
    tap(sc::Key::Down);
    ASSERT_EQ(focused(), "EffectsVolumeSlider") << c.what << ": the slider below the switch";
    for (sc::Key k : c.keys) tap(k);
    const sc::Slider* effects = world.find("EffectsVolumeSlider")->getComponent<sc::Slider>();
    EXPECT_FLOAT_EQ(effects->value(), float(c.value)) << c.what;
    EXPECT_EQ(sc::DesktopPrefs::getInt("effects_volume", -1), c.value) << c.what;
    // A move from 50 to 55 gives a gain of 0.55. Where the value ends as it began, as with Left at
    // 0 or Down from 50, the marker of 1 must still be there.
    EXPECT_FLOAT_EQ(sc::Audio::groupGain(sc::AudioGroup::Effects),
                    c.value == c.stored ? 1.0f : float(c.value) / 100)
        << c.what << ": applied only when it moved";
    // The other slider keeps its 100, so the keys moved only the one with the focus.
    EXPECT_FLOAT_EQ(world.find("MusicVolumeSlider")->getComponent<sc::Slider>()->value(), 100)
        << c.what;
    EXPECT_EQ(focused(), c.focus) << c.what;
    EXPECT_TRUE(activeInHierarchy("SettingPanel")) << c.what;
  }
  // The gain is static and outlives this test's world, so it is put back for the tests that
  // follow.
  sc::Audio::setGroupGain(sc::AudioGroup::Effects, 1.0f);
}

// Goes through the whole page by keys alone: down to a cell, a rebind in it, then one step back at
// a time to the settings and the menu.
TEST_F(FocusOrder, the_controls_page_opens_from_the_settings_and_esc_goes_back_to_them) {
  mainMenu();
  ASSERT_TRUE(press("SettingsButton"));
  runFor(0.3);
  ASSERT_TRUE(press("SettingsControlsButton"));
  runFor(0.3);
  ASSERT_TRUE(activeInHierarchy("ControlsPanel"));
  const std::vector<std::string> cells = order();
  // Every action's three cells, then reset and back, all within reach.
  ASSERT_EQ(cells.size(), sc::Bindings::actions().size() * 3 + 2);
  EXPECT_EQ(cells.front(), "steer_left KEY");
  EXPECT_EQ(cells[cells.size() - 2], "ControlsResetButton");
  EXPECT_EQ(cells.back(), "ControlsBackButton");
  // The keys' way to a cell and a rebind through it, then Esc back to the settings.
  tap(sc::Key::Down);
  ASSERT_EQ(focused(), "steer_left KEY");
  tap(sc::Key::Down);
  EXPECT_EQ(focused(), "steer_right KEY");
  // Enter sets the cell waiting for a key, so the K that follows becomes the binding for steering
  // right.
  tap(sc::Key::Enter);
  tap(sc::Key::K);
  EXPECT_EQ(sc::Bindings::get(sc::Action::SteerRight, sc::BindSlot::Key), sc::Key::K);
  EXPECT_EQ(focused(), "steer_right KEY") << "the focus stays on the cell";
  tap(sc::Key::Escape);
  EXPECT_FALSE(activeInHierarchy("ControlsPanel"));
  EXPECT_TRUE(activeInHierarchy("SettingPanel"));
  // The pad's B takes the second step back, out of the settings, as Esc took the first.
  tap(sc::Key::GamepadB);
  EXPECT_FALSE(activeInHierarchy("SettingPanel"));
}

TEST_F(FocusOrder, a_full_screen_ads_close_control_takes_the_focus_once_it_shows) {
  sc::SimulatedAdSettings waits;
  waits.autoClose = false;  // as in the window build
  // Replaces the network without fills that the constructor installed, so that an interstitial can
  // load.
  useAdNetwork(waits);
  mainMenu();
  runFor(1.0);  // the interstitial has loaded
  sc::AdService::current().show(sc::AdFormat::Interstitial,
                                sc::AdService::current().lastUnit(sc::AdFormat::Interstitial));
  frames(2);
  ASSERT_TRUE(ads().showing());
  EXPECT_EQ(focused(), "none") << "nothing to focus before the close control shows";
  // With nothing focused, Enter must not close the ad early.
  tap(sc::Key::Enter);
  EXPECT_TRUE(ads().showing());
  // Half a second beyond the ad's watch time, so that the close control is surely up.
  runFor(ads().settings().watch + 0.5);
  frames(1);
  ASSERT_NE(focused(), "none");
  EXPECT_TRUE(world.system<sc::FocusNavigator>().shown());
  tap(sc::Key::Enter);
  EXPECT_FALSE(ads().showing());
  EXPECT_EQ(focused(), "PlayButton") << "back on the menu under it";
}

}  // namespace
