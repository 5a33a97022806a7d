// Esc and the gamepad's B go back from every panel of the shipped menus, pressing the panel's
// own way out, as a tap on it would.
#include "app/GameShortcuts.h"
#include "core/SceneFlowWorld.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/scene/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/ui/ButtonShortcuts.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives the shipped menus through the real key bindings. Input and pointer are static, so they
// are reset on both sides of each test.
class BackKeys : public sctest::SceneFlowWorld {
protected:
  BackKeys() {
    sc::Input::reset();
    sc::Pointer::reset();
    sc::Pointer::setScreenSize({1920, 1080});
    app::bindGameShortcuts(world.system<sc::ButtonShortcuts>());
    useGameScenes();
  }
  ~BackKeys() override {
    sc::Input::reset();
    sc::Pointer::reset();
  }
  // The frame after the release lets the key go up before the next tap, and gives a press that
  // wrongly acts twice time to show.
  void tap(sc::Key k) {
    sc::Input::setKey(k, true);
    frames(1);
    sc::Input::setKey(k, false);
    frames(1);
  }
  // The main menu past its splash and first-start cover.
  void mainMenu() {
    startIn("MainMenu");
    runFor(0.5);
    if (activeInHierarchy("MenuSplash")) ASSERT_TRUE(press("MenuSplash"));
    frames(1);
    ASSERT_TRUE(activeInHierarchy("MainMenuPanel"));
  }
};

// An empty shown skips the checks before and after the key, as for the main menu, where there is
// no panel to close.
struct Case {
  const char* what;
  std::vector<const char*> presses;  // buttons pressed to reach the panel
  const char* shown;                 // open before the key, closed after it
  const char* after;                 // open after the key ("" for nothing new)
};

TEST_F(BackKeys, esc_and_b_close_each_main_menu_panel_or_open_the_exit_dialog) {
  const std::vector<Case> cases = {
      {"main menu", {}, "", "ExitDialog"},
      {"exit dialog", {"ExitButton"}, "ExitDialog", "MainMenuPanel"},
      {"settings", {"SettingsButton"}, "SettingPanel", "MainMenuPanel"},
      {"garage", {"PlayButton"}, "VehicleSelection", "MainMenuPanel"},
      {"not enough cash",
       {"PlayButton", "NextButton", "BuyButton"},
       "NotEnoughCashPanel",
       "VehicleSelection"},
  };
  for (sc::Key key : {sc::Key::Escape, sc::Key::GamepadB}) {
    for (const Case& c : cases) {
      const std::string label = std::string(c.what) + (key == sc::Key::Escape ? " Esc" : " B");
      mainMenu();
      for (const char* b : c.presses) {
        ASSERT_TRUE(press(b)) << label << ": " << b;
        runFor(0.3);
      }
      // Without this, a panel that never opened would pass as one that the key closed.
      if (*c.shown) ASSERT_TRUE(activeInHierarchy(c.shown)) << label;
      tap(key);
      if (*c.shown) EXPECT_FALSE(activeInHierarchy(c.shown)) << label;
      EXPECT_TRUE(activeInHierarchy(c.after)) << label;
      // Going back inside the main menu must not load another scene.
      EXPECT_EQ(sceneIndex(), scenes().registry().byName("MainMenu")->index) << label;
    }
  }
}

TEST_F(BackKeys, esc_on_the_level_selection_closes_the_robot_panel_then_goes_back_to_the_menu) {
  startIn("LevelSelection");
  runFor(0.5);
  ASSERT_TRUE(press("RobotRescueButton"));
  frames(1);
  ASSERT_TRUE(activeInHierarchy("RobotPanel"));
  tap(sc::Key::Escape);
  EXPECT_FALSE(activeInHierarchy("RobotPanel"));
  // Taken once the robot panel is closed, to tell when the second key has changed the scene. That
  // load takes a while, hence the wait of up to 10 seconds.
  const int levels = sceneIndex();
  tap(sc::Key::GamepadB);
  EXPECT_TRUE(runUntil([&] { return sceneIndex() != levels; }, 10.0));
  EXPECT_EQ(sceneIndex(), scenes().registry().byName("MainMenu")->index);
}

// Presses a back key on both sides of the moment the close control appears. Each time the exit
// dialog must stay shut, since it is what the same key opens on the bare main menu.
TEST_F(BackKeys, a_full_screen_ad_closes_with_esc_only_once_its_close_control_shows) {
  sc::SimulatedAdSettings waits;
  waits.autoClose = false;  // as in the window build
  useAdNetwork(waits);
  mainMenu();
  runFor(1.0);  // the interstitial has loaded
  sc::AdService::current().show(sc::AdFormat::Interstitial,
                                sc::AdService::current().lastUnit(sc::AdFormat::Interstitial));
  frames(2);
  ASSERT_TRUE(ads().showing());
  tap(sc::Key::Escape);
  EXPECT_TRUE(ads().showing()) << "no way out before the ad has run";
  EXPECT_FALSE(activeInHierarchy("ExitDialog")) << "nothing under the ad is pressed";
  // The half second is a margin past the watch time, after which the close control is up.
  runFor(ads().settings().watch + 0.5);
  ASSERT_TRUE(ads().showing()) << "the window build waits for the close control";
  tap(sc::Key::GamepadB);
  EXPECT_FALSE(ads().showing());
  EXPECT_FALSE(activeInHierarchy("ExitDialog")) << "one press, one step back";
}

}  // namespace
