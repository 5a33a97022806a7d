/*
 * Checks the game's key shortcuts in two ways. One test collects the button names bound to the
 * menu keys, with no scene loaded, and asks ButtonShortcuts whether each is valid. The others load
 * real scenes through the window rig, tap keys or pad buttons and look at the panels, the time
 * scale and the stored level.
 */
#include "app/GameShortcuts.h"
#include "app/WindowKeysRig.h"
#include "mission/UIManager.h"
#include "platform/ui/ButtonShortcuts.h"

namespace {

using GameShortcuts = apptest::WindowKeysRig;

// The keys name buttons by what they call: a misspelt or renamed operation would leave a key
// silently pressing nothing.
TEST(GameShortcutNames, every_name_a_key_presses_is_a_registered_operation_taking_its_argument) {
  sc::World world;
  sc::ButtonShortcuts shortcuts(world);
  app::bindGameShortcuts(shortcuts);
  std::vector<std::string> names = app::pauseButtons();  // also pressed on leaving the window
  for (sc::Key k : {sc::Key::Escape, sc::Key::GamepadB, sc::Key::GamepadStart, sc::Key::Enter,
                    sc::Key::GamepadA}) {
    const std::vector<std::string>* bound = shortcuts.namesFor(k);
    // An unbound key gives a null pointer, so this must stop the test before the names are copied.
    ASSERT_NE(bound, nullptr);
    names.insert(names.end(), bound->begin(), bound->end());
  }
  for (const std::string& name : names)
    EXPECT_EQ(sc::ButtonShortcuts::problemWith(name), "") << name;
}

TEST_F(GameShortcuts, esc_and_start_pause_a_running_mission_and_resume_it_from_the_pause_panel) {
  loadMission(1);
  untilTheMissionRuns();
  for (const char* control : {"Esc", "Start"}) {
    // The two controls are of different SDL enum types, so a lambda chooses the call by the first
    // letter of the name.
    auto press = [&] {
      if (control[0] == 'E')
        tap(SDL_SCANCODE_ESCAPE);
      else
        tap(SDL_CONTROLLER_BUTTON_START);
    };
    press();
    EXPECT_TRUE(active("PausePanel")) << control;
    EXPECT_EQ(timeScale(), 0.0) << control;
    tap(SDL_SCANCODE_RETURN);  // nothing on the pause panel confirms: no restart, no home
    EXPECT_TRUE(active("PausePanel")) << control;
    press();
    EXPECT_FALSE(active("PausePanel")) << control;
    EXPECT_EQ(timeScale(), 1.0) << control;
  }
}

TEST_F(GameShortcuts,
       before_the_mission_runs_esc_does_nothing_and_enter_takes_the_steering_choice) {
  loadMission(1);
  ASSERT_TRUE(active("HowToPlayPanel"));
  tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(active("PausePanel"));
  EXPECT_EQ(timeScale(), 1.0);
  // The keypad's Enter has to confirm just as the main one does.
  tap(SDL_SCANCODE_KP_ENTER);
  EXPECT_FALSE(active("HowToPlayPanel"));
}

TEST_F(GameShortcuts, enter_on_the_robot_yard_completion_panel_goes_on_to_the_next_robot_level) {
  // Stored before the scene loads, so that the yard starts as level 1 and going on makes it 2.
  sc::Prefs::setInt("levelno", 1);
  ASSERT_TRUE(scenes().loadNow(*scenes().registry().byName("RobotLevels")));
  runFor(3.2);
  // Completes the level directly, without playing it.
  world.findAny("Canvas")->getComponent<game::UIManager>()->GameComplete();
  frames(1);
  ASSERT_TRUE(active("CompletePanel"));
  tap(SDL_SCANCODE_RETURN);
  frames(2);
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 2);
  EXPECT_FALSE(active("CompletePanel")) << "the yard is loaded afresh for level 2";
}

}  // namespace
