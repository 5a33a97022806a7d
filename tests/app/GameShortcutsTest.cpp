#include "app/GameShortcuts.h"
#include "app/WindowKeysRig.h"

namespace {

using GameShortcuts = apptest::WindowKeysRig;

TEST_F(GameShortcuts, esc_and_start_pause_a_running_mission_and_resume_it_from_the_pause_panel) {
  loadMission(1);
  untilTheMissionRuns();
  for (const char* control : {"Esc", "Start"}) {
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
  tap(SDL_SCANCODE_KP_ENTER);
  EXPECT_FALSE(active("HowToPlayPanel"));
}

}  // namespace
