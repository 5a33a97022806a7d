/*
 * Exercises what losing and regaining the window's focus does to a mission. Each test sends a
 * focus event, polls once and hands the result to one AwayPause, whose return value says whether
 * that poll changed its state. The effects are then read from the pause panel, the time scale, the
 * log and a probe's journal of hook calls.
 */
#include "app/AwayPause.h"
#include "app/WindowKeysRig.h"
#include "support/Probe.h"

#include <algorithm>

namespace {

class AwayPauseTest : public apptest::WindowKeysRig {
protected:
  AwayPauseTest() : away(world, *shortcuts, app::pauseButtons()) {}

  // One poll of the window's events, handed over as the window loop does.
  bool leave() {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    return away.update(poll());
  }
  bool comeBack() {
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    return away.update(poll());
  }
  long pausedByLeaving() const {
    return std::count(logLines().begin(), logLines().end(),
                      "window: left the window, mission paused");
  }
  std::vector<std::string>& hooks() { return sctest::Probe::journal(); }

  app::AwayPause away;
};

TEST_F(AwayPauseTest, leaving_pauses_a_running_mission_and_coming_back_leaves_it_paused) {
  loadMission(1);
  untilTheMissionRuns();
  world.createObject("Listener").addComponent<sctest::Probe>();
  sctest::Probe::filter() = {"pause", "resume"};
  hooks().clear();

  EXPECT_TRUE(leave());
  EXPECT_TRUE(away.away());
  EXPECT_TRUE(active("PausePanel"));
  EXPECT_EQ(timeScale(), 0.0);
  EXPECT_EQ(pausedByLeaving(), 1);
  EXPECT_FALSE(leave()) << "a second loss while away changes nothing";

  EXPECT_TRUE(comeBack());
  EXPECT_FALSE(away.away());
  frames(5);
  EXPECT_TRUE(active("PausePanel")) << "the player resumes from the pause panel";
  EXPECT_EQ(timeScale(), 0.0);
  // One pause and one resume: the repeated loss sent no second pause, and the hooks resume on
  // return although the time scale stays 0.
  EXPECT_EQ(hooks(), (std::vector<std::string>{"probe:pause", "probe:resume"}));

  // Leaving again while the pause panel is up presses nothing more.
  EXPECT_TRUE(leave());
  EXPECT_EQ(pausedByLeaving(), 1);
  // The filter is static and would otherwise carry over into later tests.
  sctest::Probe::filter().clear();
}

TEST_F(AwayPauseTest, leaving_before_the_mission_runs_pauses_only_the_hooks) {
  loadMission(1);
  EXPECT_TRUE(leave());
  EXPECT_FALSE(active("PausePanel"));
  EXPECT_EQ(timeScale(), 1.0);
  EXPECT_EQ(pausedByLeaving(), 0);
  EXPECT_TRUE(comeBack());
  EXPECT_FALSE(comeBack()) << "already back";
}

}  // namespace
