/*
 * Checks the mission director in a rigged gameplay scene: what it switches on when a mission loads
 * and in its first frame, how a mission ends, and what the buttons do. Stored values drive most of
 * it, so a test passes the level and vehicle to build(), which already runs the load step, and
 * then usually calls begin() for the first frame. Settings read on the way must be stored before
 * the step that reads them. Effects that need a frame, such as scene loads and destroyed objects,
 * are checked after frames(1). The last tests use values outside the arrays and expect only the
 * steps that need an entry to be skipped.
 */
#include "MissionRig.h"
#include "mission/BoardingZoneLink.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/services/Installed.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {

using mtest::MissionRig;

class GameManagerTest : public MissionRig {
protected:
  // Compares whole lines, so a longer line that merely contains the text is not counted.
  long count(const std::string& line) const {
    return std::count(logLines().begin(), logLines().end(), line);
  }
  // Kind, status and name must all match, so other progression events do not disturb the total.
  long gameplayStarts() const {
    long n = 0;
    for (const auto& e : sc::Analytics::current().events())
      if (e.kind == sc::AnalyticsEvent::Kind::Progression && e.status == "start" &&
          e.name == "GamePlay_Start")
        ++n;
    return n;
  }
  // Goes through all 15 cut scenes, so a comparison with a one-entry list also fails when a second
  // one is on by mistake.
  std::vector<std::string> activeCutScenes() {
    std::vector<std::string> out;
    for (int i = 1; i <= 15; ++i)
      if (active("CutScene" + std::to_string(i))) out.push_back("CutScene" + std::to_string(i));
    return out;
  }
  std::string cash(const std::string& name) { return obj(name).getComponent<sc::Text>()->text; }
};

struct LoadCase {
  int levelno;
  const char* logLine;  // nullptr: none
  double length;        // 0: no cut scene
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << "levelno " << c.levelno; }
};

class LoadTable : public GameManagerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTable, load_step_logs_activates_the_cut_scene_and_hands_over_after_its_length) {
  const LoadCase c = GetParam();
  build(c.levelno);
  // The case's own line must appear once and the other two not at all. Mission 8 logs EarthQuake
  // Level and mission 9 EarthQuake, which only a whole-line comparison keeps apart.
  const std::vector<std::string> help = {"Help", "EarthQuake Level", "EarthQuake"};
  for (const std::string& line : help)
    EXPECT_EQ(count(line), c.logLine && line == c.logLine ? 1 : 0) << line;
  // The start of play is reported once in every case, even for a level that has no cut scene.
  EXPECT_EQ(gameplayStarts(), 1);
  // Levels outside 1 to 15 have no cut scene. The 20 s wait is longer than the longest in the
  // table, 14 s, so a hand-over by mistake would show.
  if (c.length == 0) {
    EXPECT_TRUE(activeCutScenes().empty());
    runFor(20.0);
    EXPECT_FALSE(active("MapCam"));
    return;
  }
  EXPECT_EQ(activeCutScenes(), std::vector<std::string>{"CutScene" + std::to_string(c.levelno)});
  // Two frames before the end, then one frame after it: for mission 14 the checks fall at 13.96 s
  // and 14.02 s.
  runFor(c.length - 0.04);
  EXPECT_FALSE(active("MapCam")) << "handed over early";
  runFor(0.06);
  EXPECT_TRUE(active("MapCam"));
  EXPECT_TRUE(activeCutScenes().empty());
  EXPECT_TRUE(active("Props" + std::to_string(c.levelno)));
}

INSTANTIATE_TEST_SUITE_P(
    EveryMission, LoadTable,
    ::testing::Values(LoadCase{1, nullptr, 10}, LoadCase{2, "Help", 10}, LoadCase{3, "Help", 12},
                      LoadCase{4, "Help", 8}, LoadCase{5, "Help", 11}, LoadCase{6, "Help", 11},
                      LoadCase{7, "Help", 10}, LoadCase{8, "EarthQuake Level", 8},
                      LoadCase{9, "EarthQuake", 10}, LoadCase{10, "Help", 10},
                      LoadCase{11, "Help", 8}, LoadCase{12, "Help", 12}, LoadCase{13, "Help", 12},
                      LoadCase{14, "Help", 14}, LoadCase{15, "Help", 7}, LoadCase{0, nullptr, 0},
                      LoadCase{16, nullptr, 0}, LoadCase{-2, nullptr, 0}),
    [](const auto& tp) {
      // GoogleTest allows no minus sign in a test name, so negative levels are moved above 100: -2
      // becomes levelno_102, clear of the other names.
      return "levelno_" +
             std::to_string(tp.param.levelno < 0 ? 100 - tp.param.levelno : tp.param.levelno);
    });

TEST_F(GameManagerTest, a_missing_levelno_loads_no_cut_scene_but_dresses_mission_one) {
  // The two steps treat the missing key differently: loading finds no cut scene for it, while the
  // first frame takes it as mission 1, logs index 0 and shows Level1.
  build(std::nullopt);
  begin();
  EXPECT_TRUE(activeCutScenes().empty());
  EXPECT_EQ(gameplayStarts(), 1);
  EXPECT_TRUE(logged("Level Number: 0"));
  EXPECT_TRUE(active("Level1"));
}

TEST_F(GameManagerTest, enable_brings_out_the_equipped_vehicle_only) {
  // The second argument is the equipped vehicle, counted from 0, so 1 means Truck1.
  build(3, 1);
  EXPECT_FALSE(active("Truck0"));
  EXPECT_TRUE(active("Truck1"));
}

TEST_F(GameManagerTest, first_frame_registers_plays_music_and_activates_the_level) {
  build(5);
  begin();
  EXPECT_EQ(game::GameManager::instance.get(), director);
  EXPECT_TRUE(active("BrainCam"));
  EXPECT_TRUE(active("SirenOnButton"));
  EXPECT_TRUE(music->isPlaying());
  // The log gives the zero-based index, so mission 5 is logged as 4, while the scene objects are
  // numbered from 1.
  EXPECT_TRUE(logged("Level Number: 4"));
  EXPECT_TRUE(active("Level5"));
  EXPECT_FALSE(active("Level4"));
  EXPECT_FALSE(sc::SteeringSettings::accelerometer());
  EXPECT_FALSE(sc::SteeringSettings::steeringWheel());
}

TEST_F(GameManagerTest, music_off_keeps_the_music_silent) {
  sc::Prefs::setInt("Music", 0);
  build(5);
  begin();
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(GameManagerTest, a_live_director_keeps_its_registration) {
  build(5);
  begin();
  // Enabled while the first director is alive, this one must not take over. Once the first is
  // destroyed the instance reads null: the registration does not pass to the second, although that
  // one is still in the scene.
  sc::GameObject& second = make("SecondDirector", false);
  second.addComponent<game::GameManager>();
  second.setActive(true);
  frames(1);
  EXPECT_EQ(game::GameManager::instance.get(), director);
  world.destroy(obj("GameManager"));
  frames(1);
  EXPECT_EQ(game::GameManager::instance.get(), nullptr);
}

class Weather : public GameManagerTest,
                public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(Weather, rain_and_a_dull_sky_for_missions_one_two_and_fifteen_only) {
  const auto [mission, rains] = GetParam();
  build(mission);
  begin();
  EXPECT_EQ(active("RainFall"), rains);
  EXPECT_EQ(active("RainFall2"), rains);
  EXPECT_EQ(active("Sun"), !rains);
  // Both cameras must agree, or the sky would change with the view. The background is compared
  // only under rain, because only then does the camera clear to a solid colour.
  for (const char* cam : {"BrainCam", "TruckCam"}) {
    const sc::Camera& c = *obj(cam).getComponent<sc::Camera>();
    if (rains) {
      EXPECT_EQ(c.clearMode, sc::Camera::SolidColor) << cam;
      EXPECT_EQ(c.background, (sc::Color{80.0f / 255, 80.0f / 255, 65.0f / 255, 1.0f})) << cam;
    } else {
      EXPECT_EQ(c.clearMode, sc::Camera::Sky) << cam;
    }
  }
}

// 3 and 14 are the dry neighbours of 2 and 15, so a rule that reaches one mission too far fails
// here.
INSTANTIATE_TEST_SUITE_P(Missions, Weather,
                         ::testing::Values(std::pair{1, true}, std::pair{2, true},
                                           std::pair{15, true}, std::pair{3, false},
                                           std::pair{14, false}));

TEST_F(GameManagerTest, cash_labels_show_200_on_a_fresh_store_and_700_after_completion) {
  build(1);
  begin();
  for (const char* l : {"Earning", "Earning1", "Earning2"}) EXPECT_EQ(cash(l), "200") << l;
  // Completion adds 500 to the 200 of a fresh store. The labels must follow in the next frame
  // although completion has set the time scale to 0.
  director->call("GameComplete");
  frames(1);
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", -1), 700);
  for (const char* l : {"Earning", "Earning1", "Earning2"}) EXPECT_EQ(cash(l), "700") << l;
}

TEST_F(GameManagerTest, completion_stops_the_music_shows_its_panel_and_freezes_time) {
  build(1);
  begin();
  director->call("GameComplete");
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(active("GameCompletePanel"));
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  EXPECT_TRUE(logged("GC1"));
}

struct CompletedCase {
  int levelno;
  std::optional<int> completed;  // nullopt: the key is missing
  int expected;                  // -1: nothing stored
  friend void PrintTo(const CompletedCase& c, std::ostream* os) {
    *os << "levelno " << c.levelno << ", LevelCompleted "
        << (c.completed ? std::to_string(*c.completed) : "missing");
  }
};

class LevelCompletedRule : public GameManagerTest,
                           public ::testing::WithParamInterface<CompletedCase> {};

TEST_P(LevelCompletedRule, counts_only_when_the_mission_equals_the_count) {
  const CompletedCase c = GetParam();
  build(1);
  begin();
  // Stored after the mission has begun, so completion must read both keys when it runs; values
  // kept from the start would give wrong counts.
  sc::Prefs::setInt("levelno", c.levelno);
  if (c.completed) sc::Prefs::setInt("LevelCompleted", *c.completed);
  director->call("GameComplete");
  EXPECT_EQ(sc::Prefs::getInt("LevelCompleted", -1), c.expected);
}

// A count of 4 goes up only when mission 4 is completed; replaying 3 or finishing 5 leaves it
// alone. In the last case the missing count reads 1, which differs from 0, so the key is not
// written at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelCompletedRule,
    ::testing::Values(CompletedCase{1, std::nullopt, 2},  // missing count reads 1
                      CompletedCase{4, 4, 5}, CompletedCase{3, 4, 4}, CompletedCase{5, 4, 4},
                      CompletedCase{0, std::nullopt, -1}));

TEST_F(GameManagerTest, failure_freezes_time_and_shows_the_time_up_and_failure_panels) {
  build(1);
  begin();
  // The time-up panel does more than show: while it is up, the buttons answer differently, as a
  // later test checks.
  director->call("GameOver");
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  EXPECT_TRUE(active("TimeUpPanel"));
  EXPECT_TRUE(active("GameOverPanel"));
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(GameManagerTest, points_increment_twice_reveals_the_end_point_and_swaps_arrows_once) {
  build(6);
  begin();
  director->PointsIncrement();
  EXPECT_TRUE(active("EndPoint"));
  EXPECT_FALSE(active("ArrowA6"));
  EXPECT_TRUE(active("ArrowB6"));
  // Put things back by hand: a second pick-up must not swap them again.
  obj("EndPoint").setActive(false);
  obj("ArrowA6").setActive(true);
  obj("ArrowB6").setActive(false);
  // The call still counts, so Points becomes 2, but the three objects stay as they were put. Had
  // they not been reset by hand, a repeated swap would look the same as none.
  director->PointsIncrement();
  EXPECT_EQ(director->Points, 2);
  EXPECT_FALSE(active("EndPoint"));
  EXPECT_TRUE(active("ArrowA6"));
  EXPECT_FALSE(active("ArrowB6"));
}

// --- BtnAction ------------------------------------------------------------------------------

struct ButtonCase {
  const char* name;
  double timeScale;   // after the press; the press starts at 0.5
  const char* scene;  // the scene loaded at the end of the frame, or the one that stays
  bool pausePanel, howToPanel, ratePanel;
  // Both switches are on before the press, so 0 means that the button turned one off; any other
  // value means that it is on afterwards.
  int accelerometer, wheel;  // -1: unchanged
  friend void PrintTo(const ButtonCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }
};

class Buttons : public GameManagerTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, each_name_sets_time_panels_steering_and_scene) {
  const ButtonCase c = GetParam();
  build(3);
  begin();
  sc::SteeringSettings::setAccelerometer(true);
  sc::SteeringSettings::setSteeringWheel(true);
  // Neither the running 1 nor the paused 0, so a button that leaves time alone can be told from
  // one that sets it.
  world.clock().setTimeScale(0.5);
  director->BtnAction(c.name);
  EXPECT_EQ(world.clock().timeScale(), c.timeScale);
  EXPECT_EQ(active("GamePausePanel"), c.pausePanel);
  EXPECT_EQ(active("HowToPlayPanel"), c.howToPanel);
  EXPECT_EQ(active("RateNowPanel"), c.ratePanel);
  EXPECT_EQ(sc::SteeringSettings::accelerometer(), c.accelerometer != 0);
  EXPECT_EQ(sc::SteeringSettings::steeringWheel(), c.wheel != 0);
  // Both now and later close the rate panel, but only now stores a rating.
  EXPECT_EQ(sc::Prefs::getInt("Rated", 0), std::string(c.name) == "now" ? 1 : 0);
  frames(1);
  EXPECT_EQ(loadedScene(), c.scene);
}

// The how-to and rate panels start open, so false in those columns means that the button closed
// them. Names must match exactly: Pause with a capital and the empty name change nothing. For
// restart the scene name is the same as when no scene is loaded, so the reload itself needs the
// separate test below.
INSTANTIATE_TEST_SUITE_P(
    EveryName, Buttons,
    ::testing::Values(ButtonCase{"home", 1, "Main menu", false, true, true, 1, 1},
                      ButtonCase{"restart", 1, "gameplay", false, true, true, 1, 1},
                      ButtonCase{"next", 1, "Main menu", false, true, true, 1, 1},
                      ButtonCase{"resume", 1, "gameplay", false, true, true, 1, 1},
                      ButtonCase{"pause", 0, "gameplay", true, true, true, 1, 1},
                      ButtonCase{"steering", 1, "gameplay", false, true, true, 0, 1},
                      ButtonCase{"buttons", 1, "gameplay", false, false, true, 0, 0},
                      ButtonCase{"tilt", 1, "gameplay", false, true, true, 1, 0},
                      ButtonCase{"now", 0.5, "gameplay", false, true, false, 1, 1},
                      ButtonCase{"later", 0.5, "gameplay", false, true, false, 1, 1},
                      ButtonCase{"Pause", 0.5, "gameplay", false, true, true, 1, 1},
                      ButtonCase{"", 0.5, "gameplay", false, true, true, 1, 1}),
    [](const auto& tp) {
      // GoogleTest takes no empty test name, so the empty case gets a word of its own.
      const std::string n = tp.param.name;
      return n.empty() ? std::string("empty") : n == "Pause" ? std::string("capitalised") : n;
    });

TEST_F(GameManagerTest, a_restart_loads_the_gameplay_scene_afresh) {
  build(3);
  begin();
  // The scene is called gameplay before and after, so the marker object has to show the reload: a
  // fresh load makes a new one with another handle.
  const sc::Handle before = world.findAny("PlayMarker")->handle();
  director->BtnAction("restart");
  frames(1);
  ASSERT_NE(world.findAny("PlayMarker"), nullptr);
  EXPECT_NE(world.findAny("PlayMarker")->handle(), before);
}

TEST_F(GameManagerTest, with_the_time_up_panel_showing_only_next_answers_and_only_hides_it) {
  build(3);
  begin();
  director->call("GameOver");
  // None of these may hide the panel, since it is what blocks the next press in the list. Time
  // must stay at 0, though home or resume would otherwise set it to 1.
  for (const char* name : {"pause", "home", "restart", "resume", "buttons", "tilt", "now"}) {
    director->BtnAction(name);
    EXPECT_EQ(world.clock().timeScale(), 0.0) << name;
  }
  EXPECT_FALSE(active("GamePausePanel"));
  EXPECT_TRUE(active("HowToPlayPanel"));
  EXPECT_TRUE(active("RateNowPanel"));
  frames(1);
  EXPECT_EQ(loadedScene(), "gameplay");
  const std::size_t mark = soundMark();
  // Without the panel, next sets time to 1 and loads the main menu. Here it does neither.
  director->BtnAction("next");
  EXPECT_FALSE(active("TimeUpPanel"));
  EXPECT_TRUE(playedSince(mark, "oneshot click"));
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  frames(1);
  EXPECT_EQ(loadedScene(), "gameplay");
}

TEST_F(GameManagerTest, steering_switches_bring_the_listener_back_only_with_sound_on) {
  build(3);
  begin();
  for (const char* name : {"steering", "buttons", "tilt"}) {
    sc::Prefs::setInt("Sound", 0);
    // Set anew for each name, because the press with sound on leaves the volume at 1. A quarter is
    // neither silence nor full volume, so a change either way would show.
    sc::Audio::setListenerVolume(0.25f);
    director->BtnAction(name);
    EXPECT_FLOAT_EQ(sc::Audio::listenerVolume(), 0.25f) << name;
    sc::Prefs::setInt("Sound", 1);
    director->BtnAction(name);
    EXPECT_FLOAT_EQ(sc::Audio::listenerVolume(), 1.0f) << name;
  }
}

TEST_F(GameManagerTest, ok_how_to_play_closes_the_panel_and_resumes) {
  build(3);
  begin();
  world.clock().setTimeScale(0);
  director->OkHowToPlay();
  EXPECT_FALSE(active("HowToPlayPanel"));
  EXPECT_EQ(world.clock().timeScale(), 1.0);
}

TEST_F(GameManagerTest, buttons_click_only_with_sound_on_and_a_click_clip) {
  build(3);
  begin();
  std::size_t mark = soundMark();
  // This button leaves time, steering and scene alone, so the three presses do not influence each
  // other.
  director->BtnAction("later");
  EXPECT_TRUE(playedSince(mark, "oneshot click"));
  sc::Prefs::setInt("Sound", 0);
  mark = soundMark();
  director->BtnAction("later");
  EXPECT_FALSE(playedSince(mark, "oneshot click"));
  sc::Prefs::setInt("Sound", 1);
  director->ClickSound = {};
  mark = soundMark();
  director->BtnAction("later");
  // The mark itself must not move, so without a clip no other sound may be played in its place
  // either.
  EXPECT_EQ(soundMark(), mark);
}

TEST_F(GameManagerTest, siren_buttons_play_and_stop_the_siren_source_and_swap_buttons) {
  build(3);
  begin();
  // Go by the results here, not by the method names: SiranSoundOn leaves the siren silent and
  // shows SirenOffButton, while SiranSoundoff starts it and brings SirenOnButton back.
  director->SiranSoundOn();
  EXPECT_FALSE(siren->isPlaying());
  EXPECT_FALSE(active("SirenOnButton"));
  EXPECT_TRUE(active("SirenOffButton"));
  director->SiranSoundoff();
  EXPECT_TRUE(siren->isPlaying());
  EXPECT_TRUE(active("SirenOnButton"));
  EXPECT_FALSE(active("SirenOffButton"));
}

TEST_F(GameManagerTest, siren_buttons_without_a_siren_source_still_swap) {
  build(3);
  begin();
  // The source goes after the director has been wired to it, so the press meets a reference to a
  // destroyed object and must still swap the buttons.
  world.destroy(obj("SirenSource"));
  frames(1);
  director->SiranSoundoff();
  EXPECT_TRUE(active("SirenOnButton"));
  EXPECT_FALSE(active("SirenOffButton"));
}

class FakeZone : public game::BoardingZoneLink {
public:
  std::vector<sc::Ref<sc::GameObject>> objects;
  std::vector<sc::Ref<sc::GameObject>>& vehicleObjects() override { return objects; }
};
// The lambda given to the seam captures nothing, so the test's zone reaches it through this
// global.
FakeZone* g_zone = nullptr;

TEST_F(GameManagerTest, enable_ambulance_activates_the_boarding_zones_vehicle_objects) {
  build(3);
  begin();
  FakeZone zone;
  zone.objects = many("ZoneTruck", 3, false);
  director->enableAmbulance();  // no zone registered yet: nothing to do
  EXPECT_FALSE(active("ZoneTruck1"));
  g_zone = &zone;
  sc::Installed<sc::Seam<game::BoardingZoneLink>> fake(
      []() -> game::BoardingZoneLink* { return g_zone; });
  director->enableAmbulance();
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(active("ZoneTruck" + std::to_string(i)));
  // The zone lives on this test's stack, so the global must not keep pointing at it. The fake is
  // declared after the zone and is therefore destroyed before it.
  g_zone = nullptr;
}

// --- stored values outside the arrays -------------------------------------------------------

TEST_F(GameManagerTest, a_levelno_outside_the_missions_skips_the_indexed_steps_only) {
  // Missions count from 1, so 16 asks for index 15 in arrays whose last index is 14.
  build(16);
  begin();
  EXPECT_TRUE(
      logged("GameManager: stored \"levelno\" 16 has no entry in Levels (15 entries); "
             "step skipped"));
  // Music, the start event and the cash labels do not index by level, so they must work as in a
  // real mission.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(gameplayStarts(), 1);
  EXPECT_EQ(cash("Earning"), "200");
  // Revealing the end point needs no level entry and still happens. The two arrow arrays are
  // looked up separately, so each logs its own skipped step.
  director->PointsIncrement();
  EXPECT_TRUE(active("EndPoint"));
  EXPECT_TRUE(
      logged("GameManager: stored \"levelno\" 16 has no entry in arrows1 (15 entries); "
             "step skipped"));
  EXPECT_TRUE(
      logged("GameManager: stored \"levelno\" 16 has no entry in arrows2 (15 entries); "
             "step skipped"));
}

TEST_F(GameManagerTest, a_negative_levelno_is_skipped_the_same_way) {
  build(-4);
  begin();
  EXPECT_TRUE(
      logged("GameManager: stored \"levelno\" -4 has no entry in Levels (15 entries); "
             "step skipped"));
  director->PointsIncrement();
  // The pick-up is counted even though there are no arrows to swap for this level.
  EXPECT_EQ(director->Points, 1);
}

class BadEquiped : public GameManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(BadEquiped, an_equiped_outside_the_vehicles_skips_the_vehicle_steps_only) {
  const int bad = GetParam();
  // Equiped counts from 0, unlike levelno, so with two vehicles 2 is the first value too high. The
  // line is expected right after build(), because the vehicle is brought out on enable, before the
  // first frame.
  build(4, bad);
  EXPECT_TRUE(logged("GameManager: stored \"Equiped\" " + std::to_string(bad) +
                     " has no entry in Trucks (2 entries); step skipped"));
  begin();
  EXPECT_TRUE(active("Level4"));
  runFor(8.1);
  EXPECT_TRUE(active("MapCam")) << "the rest of the hand-over runs";
  EXPECT_FALSE(active("Truck0"));
  EXPECT_FALSE(active("Truck1"));
  // Typing must run to its end with no vehicle to hold or release. The o follows the G after 0.06
  // s, well within the 0.2 s.
  director->Objective2("Go");
  runFor(0.2);
  EXPECT_EQ(director->ObjText->text, "Go");
}

// One value just past the end, one below the start and one far outside.
INSTANTIATE_TEST_SUITE_P(Values, BadEquiped, ::testing::Values(2, -1, 1000));

}  // namespace
