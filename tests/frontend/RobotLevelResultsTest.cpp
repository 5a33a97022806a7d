/*
 * Checks the robot level results panel: opening it unlocks the next robot level, and Next stores
 * the following mission and reloads the robot scene. play() stores the mission number and starts
 * scene 4 with the panel closed; a test then activates the panel and, where needed, calls Next.
 * The order matters because the unlock happens on activation.
 */
#include "core/SceneFlowWorld.h"
#include "frontend/RobotLevelResults.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"

#include <algorithm>
#include <optional>

namespace {

// The panel's scene has no AdsManager, so the interstitial and rectangle calls checked below come
// from this surviving one.
const char* kBoot = R"({ "objects": [
  { "name": "AdsManager", "survives": true, "components": [ { "type": "AdsManager" } ] } ] })";

// The robot yard's completion panel with only what it needs: the click source and the panel.
const char* kYard = R"({ "objects": [
  { "id": "canvas", "name": "Canvas", "components": [ { "type": "AudioSource" } ] },
  { "id": "complete", "name": "CompletePanel", "active": false,
    "components": [ { "type": "RobotLevelResults", "As": "canvas", "Ac": "click" } ] } ] })";

class RobotLevelResultsTest : public sctest::SceneFlowWorld {
protected:
  RobotLevelResultsTest() {
    useScenes(
        {{"boot.json", 0, {"Boot"}, kBoot},
         {"menu.json", 1, {"Main menu", "MainMenu"}, R"({ "objects": [ { "name": "Menu" } ] })"},
         {"play.json", 3, {"gameplay", "GamePlay"}, R"({ "objects": [ { "name": "Play" } ] })"},
         {"robots.json", 4, {"RobotLevels"}, kYard}});
  }
  // The mission number is stored before the scene starts, so the panel finds it whenever it is
  // opened.
  void play(int levelno) {
    sc::Prefs::setInt("levelno", levelno);
    startIn(4);
    frames(1);
  }
  // Finds the component even while its panel is inactive, but is valid only once play() has loaded
  // the yard.
  game::RobotLevelResults& results() {
    return *object("CompletePanel").getComponent<game::RobotLevelResults>();
  }
  long clicks() const {
    const auto s = soundsPlayed();
    return std::count(s.begin(), s.end(), "oneshot click");
  }
};

TEST_F(RobotLevelResultsTest, the_completion_panel_opening_opens_the_next_robot_level) {
  sc::Prefs::setInt("robotunlocklevelno", 4);
  play(4);
  EXPECT_EQ(sc::Prefs::getInt("robotunlocklevelno", 0), 4) << "nothing opens before completion";
  object("CompletePanel").setActive(true);
  // Read with no frame in between, so the unlock, from 4 to 5, happens during the activation
  // itself.
  EXPECT_EQ(sc::Prefs::getInt("robotunlocklevelno", 0), 5);
  // Robot progress has its own key; the normal missions must not move with it.
  EXPECT_FALSE(sc::Prefs::hasKey("unlocklevelno"));
}

struct NextCase {
  int levelno;
  int next;
  friend void PrintTo(const NextCase& c, std::ostream* os) { *os << "levelno " << c.levelno; }
};

class RobotNext : public RobotLevelResultsTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(RobotNext, next_plays_the_following_robot_level_in_the_robot_levels_scene) {
  const NextCase c = GetParam();
  play(c.levelno);
  runFor(1.0);                              // the ad manager has its interstitial by now
  object("CompletePanel").setActive(true);  // as the results flow leaves the level
  // Time is frozen first, so the scale of 1 found afterwards can only come from Next.
  world.clock().setTimeScale(0);
  // Taken after the panel has opened, so exactly the two calls made by Next are compared, in their
  // order.
  const std::size_t callsBefore = adCalls().size();
  results().Next();
  EXPECT_EQ(logCount("Next Level"), 1);
  ASSERT_EQ(adCalls().size(), callsBefore + 2);
  EXPECT_EQ(adCalls()[callsBefore], "show interstitial");
  EXPECT_EQ(adCalls()[callsBefore + 1], "hide mrec");
  EXPECT_EQ(world.clock().timeScale(), 1.0);
  EXPECT_EQ(sc::Prefs::getInt("levelno", -1), c.next);
  EXPECT_EQ(clicks(), 1);
  // Gives the requested load time to happen. The index is 4 before and after, so the closed panel
  // is what proves the reload.
  frames(2);
  EXPECT_EQ(sceneIndex(), 4) << "the robot levels again, not the gameplay scene";
  EXPECT_FALSE(object("CompletePanel").activeSelf()) << "the yard was loaded afresh";
}

// Levels run from 1 to 10: 9 leads to 10, and 10 wraps round to 1. The out-of-range values 0 and
// 12 also lead to 1.
INSTANTIATE_TEST_SUITE_P(Levels, RobotNext,
                         ::testing::Values(NextCase{1, 2}, NextCase{3, 4}, NextCase{9, 10},
                                           NextCase{10, 1}, NextCase{0, 1}, NextCase{12, 1}));

}  // namespace
