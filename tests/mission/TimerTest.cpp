/*
 * Checks the mission countdown: its starting allowance, how minutes roll over, what the labels
 * show and what happens when time is up. The fixture builds the full rig, puts the countdown on an
 * object of its own and lets frames run until the failure panel shows. Two clocks matter here: the
 * countdown follows scaled time, which stands still at time scale 0, while real time goes on. The
 * countdown keeps minutes and seconds apart and leaves each minute when about one second remains,
 * which is why the expected totals are shorter than the displayed allowance.
 */
#include "MissionRig.h"
#include "mission/Timer.h"
#include "platform/scene/Reflection.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <nlohmann/json.hpp>

namespace {

using mtest::MissionRig;

class TimerTest : public MissionRig {
protected:
  // The countdown on an object of its own, active from the start, labels on the timer panel.
  game::Timer& countdown(int levelno) {
    build(levelno);
    sc::GameObject& o = make("Countdown", false);
    auto& t = o.addComponent<game::Timer>();
    sc::GameObject& panel = obj("TimePenel");
    t.level = &label("LevelLabel", &panel);
    sc::GameObject& running = make("TimeLabel", true, &panel);
    running.addComponent<sc::Text>();
    t.time = running;
    t.completeTime = &label("CompleteTime");
    t.FailTme = &label("FailTime");
    t.timeUp = &label("TimeUpLabel");
    // Switched on only after the labels are set and build() has stored the mission, since the
    // countdown takes its allowance from that number.
    o.setActive(true);
    timer = &t;
    return t;
  }
  std::string text(const char* name) { return obj(name).getComponent<sc::Text>()->text; }
  std::string running() { return text("TimeLabel"); }
  bool failed() { return active("GameOverPenel"); }
  // Runs frames until the failure panel shows (or limit scaled seconds pass).
  double runToTimeUp(double limit = 400.0) {
    while (!failed() && world.clock().time() < limit) frames(1);
    // This is the clock since the world began, not since the call, so seconds a test has already
    // run are included; the limit is measured in the same way.
    return world.clock().time();
  }
  // Read through reflection by field name; it turns false once the time-up has fired.
  bool armed() { return sc::getField(*timer, *timer->type().field("onetime")).get<bool>(); }

  game::Timer* timer = nullptr;
};

TEST_F(TimerTest, mission_thirteen_starts_at_two_thirty_and_times_out_after_about_145_seconds) {
  countdown(13);
  begin();
  EXPECT_EQ(timer->min, 2);
  EXPECT_NEAR(timer->sec, 30.0f - 0.02f, 1e-4);
  EXPECT_EQ(text("LevelLabel"), "Level 13");
  // Seconds are cut off, not rounded: 29.98 shows as 29.
  EXPECT_EQ(running(), "02 : 29");
  const double at = runToTimeUp();
  EXPECT_GE(at, 145.0 - 1e-6);
  EXPECT_LE(at, 145.0 + 0.1);
  EXPECT_EQ(text("FailTime"), "0 : 0");
  EXPECT_EQ(text("CompleteTime"), "0 : 0");
  EXPECT_EQ(running(), "00 : 00");
  EXPECT_EQ(world.clock().timeScale(), 0.0);
}

struct AllowanceCase {
  int mission;
  double seconds;  // until the time-up
  friend void PrintTo(const AllowanceCase& c, std::ostream* os) { *os << "mission " << c.mission; }
};

class Allowances : public TimerTest, public ::testing::WithParamInterface<AllowanceCase> {};

// The first part runs from 30 down to 1, which is 29 s, and each later minute from 59 down to 1,
// which is 58 s. Mission 1 starts at 5:30 and so lasts 29 + 5 * 58 = 319 s; a start at 3:30 gives
// 29 + 3 * 58 = 203 s.
TEST_P(Allowances, every_minute_after_the_first_lasts_58_seconds) {
  const AllowanceCase c = GetParam();
  countdown(c.mission);
  const double at = runToTimeUp();
  EXPECT_NEAR(at, c.seconds, 0.1) << "mission " << c.mission;
}

INSTANTIATE_TEST_SUITE_P(Missions, Allowances,
                         ::testing::Values(AllowanceCase{1, 319}, AllowanceCase{6, 203},
                                           AllowanceCase{10, 203}, AllowanceCase{14, 203},
                                           AllowanceCase{15, 145}));

TEST_F(TimerTest, the_change_from_five_to_four_minutes_skips_straight_to_59) {
  countdown(1);
  begin();
  EXPECT_EQ(running(), "05 : 29");
  while (timer->min == 5) {
    // Kept from before each frame, so when the minute changes it holds the last text shown under
    // minute five.
    const std::string before = running();
    frames(1);
    if (timer->min == 5) continue;
    EXPECT_EQ(before, "05 : 01");
  }
  EXPECT_EQ(text("TimeUpLabel"), "4 : 59");
  EXPECT_EQ(running(), "04 : 59");
  EXPECT_EQ(text("CompleteTime"), "4 : 59");
  EXPECT_NEAR(world.clock().time(), 29.0, 0.05);
}

struct DisplayCase {
  int min;
  float sec;  // before a frame of 0.02 s
  const char* running;
  const char* plain;
  friend void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.running; }
};

class Display : public TimerTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(Display, the_running_display_has_a_leading_zero_and_the_panels_none) {
  const DisplayCase c = GetParam();
  countdown(1);
  begin();
  timer->min = c.min;
  // The coming frame takes 0.02 s off, so adding it first makes the count land on the value in the
  // case: 10.52 becomes 10.5 and shows as 10.
  timer->sec = c.sec + 0.02f;
  frames(1);
  EXPECT_EQ(running(), c.running);
  EXPECT_EQ(text("CompleteTime"), c.plain);
  EXPECT_EQ(text("FailTime"), c.plain);
}

INSTANTIATE_TEST_SUITE_P(Texts, Display,
                         ::testing::Values(DisplayCase{4, 10.5f, "04 : 10", "4 : 10"},
                                           DisplayCase{4, 9.5f, "04 : 09", "4 : 9"},
                                           DisplayCase{5, 30.0f, "05 : 30", "5 : 30"},
                                           DisplayCase{3, 59.9f, "03 : 59", "3 : 59"}));

TEST_F(TimerTest, a_pause_does_not_shorten_the_allowance) {
  countdown(13);
  runFor(20.0);
  const int min = timer->min;
  const float sec = timer->sec;
  // At scale 0 the 100 s pass only on the real clock, which therefore ends near 145 + 100 = 245 s.
  // The count must not move at all, hence the exact comparison of the seconds.
  world.clock().setTimeScale(0);
  runFor(100.0);
  EXPECT_EQ(timer->min, min);
  EXPECT_EQ(timer->sec, sec);
  world.clock().setTimeScale(1);
  const double at = runToTimeUp();
  EXPECT_NEAR(at, 145.0, 0.1);  // scaled time: the pause does not count
  EXPECT_NEAR(world.clock().realTime(), 245.0, 0.2);
}

TEST_F(TimerTest, the_time_up_fires_once_even_when_time_runs_again) {
  countdown(15);
  runToTimeUp();
  EXPECT_FALSE(armed());
  world.clock().setTimeScale(1);
  // A second GameOver would stop time again at once; only the delayed "Gamestop" does, later.
  runFor(1.9);
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  // The delayed stop falls about 2 s after the time-up, between the looks at 1.9 s and 2.1 s.
  runFor(0.2);
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  world.clock().setTimeScale(1);
  runFor(10.0);
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_EQ(timer->min, 0);
}

TEST_F(TimerTest, after_the_time_up_the_labels_stay_at_zero_while_time_runs_on) {
  countdown(15);
  runToTimeUp();
  world.clock().setTimeScale(1);
  // Several seconds past the time-up, through the delayed stop and a restart of time.
  for (int frame = 0; frame < 300; ++frame) {
    // The delayed stop would freeze the count, so time is started again before the next frame. The
    // 300 frames then make 6 s, enough to carry the seconds from about 1 to well below -4.
    if (world.clock().timeScale() == 0.0) world.clock().setTimeScale(1);
    frames(1);
    ASSERT_EQ(running(), "00 : 00") << "frame " << frame << ", sec " << timer->sec;
    ASSERT_EQ(text("FailTime"), "0 : 0") << "frame " << frame;
    ASSERT_EQ(text("CompleteTime"), "0 : 0") << "frame " << frame;
  }
  EXPECT_LT(timer->sec, -4.0f);  // the count itself runs on below zero, as before
  EXPECT_EQ(timer->min, 0);
}

TEST_F(TimerTest, the_countdown_runs_through_the_cut_scene_before_the_timer_panel_shows) {
  countdown(4);
  runFor(5.0);
  EXPECT_FALSE(active("TimePenel"));
  EXPECT_EQ(timer->min, 5);
  // The count began at 5:30, so the 5 s spent in the cut scene have already come off the
  // allowance.
  EXPECT_NEAR(timer->sec, 25.0f, 0.05f);
  runFor(3.1);
  EXPECT_TRUE(active("TimePenel"));
}

TEST_F(TimerTest, a_stored_mission_outside_the_table_keeps_the_scenes_values) {
  // Mission 0 has no row, so the 0:3.5 set on the component stands. With no minute left the
  // time-up comes at one second, after 3.5 - 1 = 2.5 s.
  build(0);
  sc::GameObject& o = make("Countdown", false);
  auto& t = o.addComponent<game::Timer>();
  t.min = 0;
  t.sec = 3.5f;
  t.level = &label("LevelLabel");
  o.setActive(true);
  timer = &t;
  begin();
  EXPECT_EQ(t.min, 0);
  EXPECT_NEAR(t.sec, 3.48f, 1e-4);
  EXPECT_EQ(text("LevelLabel"), "Level 0");
  const double at = runToTimeUp(10.0);
  EXPECT_NEAR(at, 2.5, 0.05);
}

TEST_F(TimerTest, without_a_canvas_the_time_up_disarms_without_failing) {
  countdown(15);
  // The failure panel sits under the canvas and cannot be waited for here, so the test runs a
  // fixed 146 s, just past this mission's 145. Time keeps running because there is no results flow
  // left to stop it.
  world.destroy(obj("Canvas"));
  runFor(146.0);
  EXPECT_FALSE(armed());
  EXPECT_EQ(world.clock().timeScale(), 1.0);
}

}  // namespace
