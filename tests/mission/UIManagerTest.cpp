/*
 * Drives the results flow of a mission through completion, failure, pause, restart, next, home and
 * the rating prompt, and checks what it leaves in stored preferences, panels, sounds, the clock,
 * ad calls and the loaded scene. The fixture builds a world, runs it past the first frame and then
 * calls the flow's button and event methods directly. Preferences that the first frame reacts to
 * have to be stored before that frame. Ad calls and log lines add up over a test, so the expected
 * counts include what the first frame already did. Scene loads are checked after one more frame.
 */
#include "MissionRig.h"
#include "core/StoreLinks.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/UrlOpener.h"
#include "platform/store/Prefs.h"

#include <algorithm>

namespace {

using mtest::MissionRig;

class UIManagerTest : public MissionRig {
protected:
  // A running mission with the ad manager up and the results flow past its first frame.
  void play(int levelno, bool withAds = true) {
    // The ad manager must be up before the first frame, because that frame already hides the mrec
    // and shows the banner.
    if (withAds) startAds();
    build(levelno, std::nullopt);
    begin();
  }
  // Compares whole lines, so "GC2" is not found inside a longer line.
  long count(const std::string& line) const {
    return std::count(logLines().begin(), logLines().end(), line);
  }
  // Replaces the launcher with one that records the address, which is the second argument after
  // the program. Call it before the step that opens a link; at(1) throws if no address was passed.
  void captureUrls() {
    sc::UrlOpener::setLauncher([this](const std::vector<std::string>& argv) {
      opened.push_back(argv.at(1));
      return std::string();
    });
  }
  // Addresses in the order they were opened; stays empty unless captureUrls ran.
  std::vector<std::string> opened;
};

TEST_F(UIManagerTest, first_frame_registers_hides_the_mrec_and_shows_the_banner) {
  play(3);
  EXPECT_EQ(game::UIManager::instance.get(), results);
  EXPECT_FALSE(results->onetime);
  EXPECT_EQ(results->TruckSounds.get(), world.findAny("All Audio Sources"));
  EXPECT_EQ(adCalls("hide mrec"), 1);
  EXPECT_EQ(adCalls("show banner"), 1);
  EXPECT_TRUE(active("All Audio Sources"));
}

// Builds and begins by hand instead of calling play, because the music has to be playing between
// the two steps. Otherwise there would be nothing for the first frame to stop.
TEST_F(UIManagerTest, music_off_stops_the_music_and_silences_the_vehicle_on_the_first_frame) {
  sc::Prefs::setInt("Music", 0);
  build(3);
  music->Play();
  begin();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(active("All Audio Sources"));
}

// One row of the unlock rule: the stored progress, the mission completed, and the progress and log
// line expected afterwards.
struct UnlockCase {
  std::optional<int> unlocked;  // nullopt: missing
  int levelno;
  int expected;         // "unlocklevelno" afterwards; -1: still missing
  const char* logLine;  // nullptr: no unlock line
  // GoogleTest finds this by its name and prints the row in readable form when a case fails.
  friend void PrintTo(const UnlockCase& c, std::ostream* os) {
    *os << "unlocklevelno " << (c.unlocked ? std::to_string(*c.unlocked) : "missing")
        << ", levelno " << c.levelno;
  }
};

class UnlockRule : public UIManagerTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockRule, completing_the_highest_unlocked_mission_unlocks_the_next) {
  const UnlockCase c = GetParam();
  // A missing value stays unset here, so that the flow's own default is what gets tested.
  if (c.unlocked) sc::Prefs::setInt("unlocklevelno", *c.unlocked);
  play(c.levelno, false);
  results->GameComplete();
  EXPECT_EQ(sc::Prefs::getInt("unlocklevelno", -1), c.expected);
  long unlockLines = 0;
  // rfind with position 0 is a starts-with test, and its bool adds 0 or 1. Counting by prefix also
  // catches an unlock line for the wrong mission.
  for (const auto& l : logLines()) unlockLines += l.rfind("Unlocked", 0) == 0;
  EXPECT_EQ(unlockLines, c.logLine ? 1 : 0);
  if (c.logLine) {
    EXPECT_TRUE(logged(c.logLine));
  }
  EXPECT_EQ(sc::Prefs::getInt("levelno", -1), c.levelno) << "completion leaves levelno alone";
}

// Progress moves when the completed mission equals the stored one: 3 and 3 give 4, while replaying
// 2 with 3 stored changes nothing. Missing progress counts as 1, so completing 1 stores 2, but
// completing 2 stores nothing and reads back as -1.
INSTANTIATE_TEST_SUITE_P(Cases, UnlockRule,
                         ::testing::Values(UnlockCase{3, 3, 4, "Unlocked3"},
                                           UnlockCase{3, 2, 3, nullptr},
                                           UnlockCase{15, 15, 16, "Unlocked15"},
                                           UnlockCase{std::nullopt, 1, 2, "Unlocked1"},
                                           UnlockCase{std::nullopt, 2, -1, nullptr}));

// The robot yard shares "levelno" with the missions; its completions must not open missions.
TEST_F(UIManagerTest, a_results_flow_that_unlocks_no_missions_still_pays_and_shows_the_panel) {
  play(2);
  sc::Prefs::setInt("unlocklevelno", 2);
  results->unlocksMissions = false;
  results->GameComplete();
  EXPECT_EQ(sc::Prefs::getInt("unlocklevelno", -1), 2);
  EXPECT_FALSE(logged("Unlocked2"));
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", -1), 700);
  EXPECT_TRUE(active("GameCompletePenel"));
}

TEST_F(UIManagerTest, completion_pays_shows_the_panel_silences_and_stops_time) {
  play(1);
  // Both sirens are started so that the test can tell stopping one of them from stopping all.
  results->TrucksSiren[0]->Play();
  results->TrucksSiren[1]->Play();
  results->GameComplete();
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", -1), 700);
  EXPECT_TRUE(active("GameCompletePenel"));
  EXPECT_FALSE(active("All Audio Sources"));
  EXPECT_FALSE(results->TrucksSiren[0]->isPlaying());
  EXPECT_TRUE(results->TrucksSiren[1]->isPlaying()) << "only the equipped vehicle's siren";
  EXPECT_TRUE(results->isInvoking("Gamestop"));
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  EXPECT_EQ(adCalls("show mrec"), 1);
  EXPECT_TRUE(logged("GC2"));
}

TEST_F(UIManagerTest, a_second_completion_pays_again_but_shows_no_further_ads) {
  play(4);
  results->GameComplete();
  results->GameComplete();
  // One completion leaves 700 in the neighbouring tests; 1200 here is 500 more, so the payment is
  // not guarded against repeats as the ads are.
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", -1), 1200);
  EXPECT_EQ(adCalls("show mrec"), 1);
  EXPECT_EQ(count("GC2"), 1);
}

TEST_F(UIManagerTest, failure_shows_its_panel_and_one_interstitial_and_mrec_per_scene) {
  play(4);
  // Without a loaded interstitial the counts below would fail for a reason that has nothing to do
  // with the flow, so the test stops here instead.
  ASSERT_TRUE(net->isReady(sc::AdFormat::Interstitial, net->lastUnit(sc::AdFormat::Interstitial)));
  results->GameOver();
  EXPECT_TRUE(active("GameOverPenel"));
  EXPECT_FALSE(active("All Audio Sources"));
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  EXPECT_EQ(adCalls("show interstitial"), 1);
  EXPECT_EQ(adCalls("show mrec"), 1);
  runFor(7.0);  // the interstitial is watched, closed and loaded again
  // An ad is loaded again by now, so a count that stays at 1 shows the flow holding back, not a
  // lack of ads. The completion that follows shares the limit, hence no "GC2".
  results->GameOver();
  results->GameComplete();
  EXPECT_EQ(adCalls("show interstitial"), 1);
  EXPECT_EQ(adCalls("show mrec"), 1);
  EXPECT_FALSE(logged("GC2"));
}

// Unlike failure and completion, pausing has no limit of one ad per scene. The wait works with the
// game's time scale at 0, so the ads do not depend on it.
TEST_F(UIManagerTest, pausing_twice_shows_two_interstitials) {
  play(4);
  results->Pause();
  runFor(7.0);  // watched, closed and loaded again while the game stays paused
  results->Pause();
  EXPECT_EQ(adCalls("show interstitial"), 2);
  EXPECT_EQ(adCalls("show mrec"), 2);
}

TEST_F(UIManagerTest, pause_silences_and_stops_and_resume_undoes_it_with_a_click) {
  play(4);
  results->Pause();
  EXPECT_FALSE(active("All Audio Sources"));
  EXPECT_EQ(sc::Audio::listenerVolume(), 0.0f);
  EXPECT_TRUE(active("PausePenel"));
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  const std::size_t mark = soundMark();
  // The first frame has already hidden the mrec, so Resume is measured against the count taken
  // here.
  const long hides = adCalls("hide mrec");
  results->Resume();
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_TRUE(active("All Audio Sources"));
  EXPECT_EQ(sc::Audio::listenerVolume(), 1.0f);
  EXPECT_FALSE(active("PausePenel"));
  EXPECT_TRUE(playedSince(mark, "oneshot click"));
  EXPECT_EQ(adCalls("hide mrec"), hides + 1);
}

TEST_F(UIManagerTest, the_click_plays_even_with_sound_off) {
  sc::Prefs::setInt("Sound", 0);
  play(4, false);
  // The mark limits the check to sounds played after this point.
  const std::size_t mark = soundMark();
  results->No();
  EXPECT_TRUE(playedSince(mark, "oneshot click"));
}

TEST_F(UIManagerTest, restart_after_a_time_out_reloads_the_scene_at_full_time_and_volume) {
  play(4);
  results->Pause();
  results->GameOver();
  // The handle tells the old marker from a new one of the same name; a different handle after the
  // frame proves that the scene was really reloaded.
  const sc::Handle before = world.findAny("PlayMarker")->handle();
  results->Restart();
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_EQ(sc::Audio::listenerVolume(), 1.0f);
  frames(1);
  EXPECT_EQ(scenes().currentIndex(), 3);
  ASSERT_NE(world.findAny("PlayMarker"), nullptr);
  EXPECT_NE(world.findAny("PlayMarker")->handle(), before);
  EXPECT_EQ(world.findAny("Canvas"), nullptr);
}

// The delay runs on scaled time. Five seconds at scale 0 do not count towards it; then 1.9 seconds
// are too few and 0.2 more make 2.1, which passes the two seconds and stops time again.
TEST_F(UIManagerTest, gamestop_fires_only_after_two_seconds_of_running_time) {
  play(4, false);
  results->GameComplete();
  runFor(5.0);
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  world.clock().setTimeScale(1.0);
  runFor(1.9);
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  runFor(0.2);
  EXPECT_EQ(world.clock().timeScale(), 0.0);
  world.clock().setTimeScale(1.0);
  runFor(3.0);
  EXPECT_EQ(world.clock().timeScale(), 1.0) << "it fires once";
}

struct NextCase {
  int levelno;
  int next;
  friend void PrintTo(const NextCase& c, std::ostream* os) { *os << "levelno " << c.levelno; }
};

class NextMission : public UIManagerTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextMission, next_moves_the_mission_on_and_loads_the_gameplay_scene) {
  const NextCase c = GetParam();
  play(4);
  // Stored after play has set up mission 4, so the result shows that Next reads the preference
  // when it is called and not a value kept from the start.
  sc::Prefs::setInt("levelno", c.levelno);
  world.clock().setTimeScale(0);
  const std::size_t mark = soundMark();
  results->Next();
  EXPECT_TRUE(logged("Next Level"));
  EXPECT_EQ(adCalls("show interstitial"), 1);
  // One hide comes from the first frame and one from Next.
  EXPECT_EQ(adCalls("hide mrec"), 2);
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_EQ(sc::Prefs::getInt("levelno", -1), c.next);
  EXPECT_TRUE(playedSince(mark, "oneshot click"));
  frames(1);
  EXPECT_EQ(scenes().currentIndex(), 3);
}

// Missions run from 1 to 15: 14 leads to 15, and 15 wraps to 1. The stored values 16 and 0 lie
// outside that range and also lead to 1.
INSTANTIATE_TEST_SUITE_P(Cases, NextMission,
                         ::testing::Values(NextCase{5, 6}, NextCase{14, 15}, NextCase{15, 1},
                                           NextCase{16, 1}, NextCase{0, 1}));

// Completion raises the unlocked mission from 7 to 8 but leaves "levelno" at 7, which is why
// Restart plays the same mission again.
TEST_F(UIManagerTest, completing_then_restarting_replays_the_same_mission) {
  sc::Prefs::setInt("unlocklevelno", 7);
  play(7, false);
  results->GameComplete();
  results->Restart();
  EXPECT_EQ(sc::Prefs::getInt("levelno", -1), 7);
  EXPECT_EQ(sc::Prefs::getInt("unlocklevelno", -1), 8);
}

TEST_F(UIManagerTest, home_logs_resumes_and_loads_the_main_menu) {
  play(4);
  world.clock().setTimeScale(0);
  results->Home();
  EXPECT_TRUE(logged("Home"));
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_EQ(adCalls("hide mrec"), 2);
  frames(1);
  EXPECT_EQ(scenes().currentIndex(), 1);
}

TEST_F(UIManagerTest, the_rating_prompt_shows_on_every_third_completed_mission) {
  build(2);
  begin();
  std::vector<bool> shown;
  for (int mission = 0; mission < 6; ++mission) {
    // A new scene's results flow each time; a repeated completion in one scene counts once.
    auto& ui = make("Results" + std::to_string(mission)).addComponent<game::UIManager>();
    ui.Rateus = make("Prompt" + std::to_string(mission), false);
    // Lets the new component run its first frame before it is completed.
    frames(1);
    ui.GameComplete();
    // If repeats counted, the second mission's first call would already be the third completion
    // and its prompt would show too early.
    ui.GameComplete();
    shown.push_back(ui.Rateus->activeSelf());
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
}

TEST_F(UIManagerTest, the_rating_prompt_stays_away_once_the_player_liked_the_game) {
  sc::Prefs::setInt("like", 1);
  play(2, false);
  // Makes the next completion the third, the one that would show the prompt. Without this line the
  // test would pass whether or not "like" was respected.
  game::UIManager::completedThisProcess = 2;
  results->GameComplete();
  EXPECT_FALSE(active("Rateus"));
}

TEST_F(UIManagerTest, yes_stores_like_hides_the_prompt_and_opens_the_games_store_page) {
  captureUrls();
  play(2, false);
  obj("Rateus").setActive(true);
  const std::size_t mark = soundMark();
  results->yes();
  EXPECT_EQ(sc::Prefs::getInt("like", 0), 1);
  EXPECT_FALSE(active("Rateus"));
  EXPECT_TRUE(playedSince(mark, "oneshot click"));
  // Comparing the whole list also proves that exactly one page was opened.
  EXPECT_EQ(opened, std::vector<std::string>{std::string(game::StoreLinks::ownStorePage())});
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << "a desktop opens web addresses";
  EXPECT_NE(opened[0].find("/details?id="), std::string::npos);
}

TEST_F(UIManagerTest, no_hides_the_prompt_and_the_links_open_the_other_games) {
  captureUrls();
  play(2, false);
  obj("Rateus").setActive(true);
  results->No();
  EXPECT_FALSE(active("Rateus"));
  EXPECT_FALSE(sc::Prefs::hasKey("like"));
  // A scale that is neither 0 nor 1 reveals a link that pauses or resumes the game.
  world.clock().setTimeScale(0.5);
  results->Link1();
  results->Link2();
  EXPECT_EQ(world.clock().timeScale(), 0.5);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], game::StoreLinks::otherGame1());
  EXPECT_EQ(opened[1], game::StoreLinks::otherGame2());
  for (const auto& url : opened)
    EXPECT_NE(url.find("/store/apps/details?id="), std::string::npos) << url;
}

// The rig has two sirens, so index 5 has none. The siren step is skipped with a log line, and
// payment, panel and time stop must still happen.
TEST_F(UIManagerTest, an_equiped_outside_the_sirens_still_completes_the_mission) {
  sc::Prefs::setInt("Equiped", 5);
  play(3, false);
  results->GameComplete();
  EXPECT_TRUE(
      logged("UIManager: stored \"Equiped\" 5 has no entry in TrucksSiren (2 entries); "
             "step skipped"));
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", -1), 700);
  EXPECT_TRUE(active("GameCompletePenel"));
  EXPECT_EQ(world.clock().timeScale(), 0.0);
}

TEST_F(UIManagerTest, without_an_ad_manager_the_flow_goes_on) {
  play(3, false);
  results->Pause();
  results->Resume();
  results->GameOver();
  EXPECT_TRUE(active("GameOverPenel"));
  // The flag was false after the first frame and ends up set even though there is no ad manager to
  // show anything.
  EXPECT_TRUE(results->onetime);
}

}  // namespace
