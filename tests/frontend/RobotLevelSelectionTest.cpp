/*
 * Builds a small level selection scene as JSON and drives the robot panel in it through the same
 * operations its buttons carry. The stored unlock number has to be in the preferences before the
 * scene opens, because the locks are checked straight after that. Presses then go either to a
 * button or to the lock over it, and their effects are read back from the store, the object
 * states, the recorded sounds and the recorded ad calls. Sounds and ad calls pile up over a whole
 * test, so the tests use running totals or take a count beforehand.
 */
#include "core/SceneFlowWorld.h"
#include "frontend/RobotLevelSelection.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace {

using nlohmann::json;

// The object with the ad manager is marked as surviving and sits in scene 0, while the selection
// scene has none of its own.
const char* kBoot = R"({ "objects": [
  { "name": "AdsManager", "survives": true, "components": [ { "type": "AdsManager" } ] } ] })";

// The robot panel with its ten level buttons (child 0 of each is its lock, which presses the
// same operation, as in the game's scene), the message, the loading panel and the component.
std::string selectionScene() {
  json buttons = json::array(), ids = json::array();
  for (int n = 1; n <= 10; ++n) {
    const std::string k = std::to_string(n);
    // The extra outer braces make this an array holding one object, because onClick takes a list
    // of calls. Button and lock share it, so level 4 sends the argument 4 whichever of the two is
    // pressed.
    const json press = {{{"target", "robotsel"},
                         {"component", "RobotLevelSelection"},
                         {"op", "RobotLevelButton"},
                         {"arg", n}}};
    buttons.push_back({{"id", "rl" + k},
                       {"name", "RobotLevel" + k},
                       {"components", {{{"type", "Button"}, {"onClick", press}}}},
                       {"children",
                        {{{"name", "RobotLock" + k},
                          {"components", {{{"type", "Button"}, {"onClick", press}}}}}}}});
    // The ids are collected in level order, so the entry at index 0 of Levels is level 1.
    ids.push_back("rl" + k);
  }
  json objects = json::array();
  // The panel starts inactive with all the buttons under it, so nothing in it is active in the
  // hierarchy until Open is called.
  objects.push_back({{"id", "panel"}, {"name", "Panel"}, {"active", false}, {"children", buttons}});
  objects.push_back({{"id", "loading"}, {"name", "Loading"}, {"active", false}});
  objects.push_back(
      {{"id", "locked"},
       {"name", "Locked"},
       {"active", false},
       {"children",
        {{{"id", "lockedText"}, {"name", "LockedText"}, {"components", {{{"type", "Text"}}}}}}}});
  // The component finds its objects by id. As points back at this same object, whose AudioSource
  // therefore plays the click.
  objects.push_back({{"id", "robotsel"},
                     {"name", "Robots"},
                     {"components",
                      {{{"type", "AudioSource"}},
                       {{"type", "RobotLevelSelection"},
                        {"robotPanel", "panel"},
                        {"Levels", ids},
                        {"loading", "loading"},
                        {"lockedMessage", "locked"},
                        {"lockedText", "lockedText"},
                        {"As", "robotsel"},
                        {"Ac", "click"}}}}});
  return json{{"objects", objects}}.dump();
}

// Registers the scenes in the constructor and leaves opening them to the test body, which gives
// each test room to fill the store first.
class RobotLevelSelectionTest : public sctest::SceneFlowWorld {
protected:
  RobotLevelSelectionTest() {
    useScenes(
        {{"boot.json", 0, {"Boot"}, kBoot}, {"sel.json", 2, {"LevelSelection"}, selectionScene()}});
  }
  // Call this after the preferences are set. The single frame lets the scene's components run
  // before anything is checked.
  void open() {
    startIn(2);
    frames(1);
  }
  game::RobotLevelSelection& robots() {
    return *object("Robots").getComponent<game::RobotLevelSelection>();
  }
  // Reads the lock's own flag and not its state in the hierarchy, because the lock tests never
  // open the panel and every lock would then count as hidden.
  bool locked(int n) { return object("RobotLock" + std::to_string(n)).activeSelf(); }
  // Counts over everything recorded so far, so an expected number includes the click of opening
  // the panel.
  long clicks() const {
    const auto s = soundsPlayed();
    return std::count(s.begin(), s.end(), "oneshot click");
  }
  std::string message() { return object("LockedText").getComponent<sc::Text>()->text; }
};

struct LockCase {
  const char* name;
  // With nullopt the key is left out of the store altogether, which is a different case from a
  // stored 0.
  std::optional<int> stored;
  int open;
  // GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes.
  friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};

class RobotLocks : public RobotLevelSelectionTest,
                   public ::testing::WithParamInterface<LockCase> {};

TEST_P(RobotLocks, show_the_lock_of_every_robot_level_above_the_highest_open_one) {
  const LockCase& c = GetParam();
  if (c.stored) sc::Prefs::setInt("robotunlocklevelno", *c.stored);
  open();
  // With 4 stored, locks 1 to 4 are hidden and 5 to 10 show. With 25 the highest open level is 10,
  // so no lock shows.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(locked(n), n > c.open) << "robot level " << n;
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Selection, RobotLocks,
                         ::testing::Values(LockCase{"fresh_store_opens_level_1", std::nullopt, 1},
                                           LockCase{"four", 4, 4}, LockCase{"all_ten", 10, 10},
                                           LockCase{"below_one_opens_level_1", -2, 1},
                                           LockCase{"above_ten_opens_all", 25, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RobotLevelSelectionTest, open_and_close_show_and_hide_the_panel_each_with_a_click) {
  open();
  EXPECT_FALSE(activeInHierarchy("Panel"));
  robots().call("Open");
  EXPECT_TRUE(activeInHierarchy("Panel"));
  EXPECT_EQ(clicks(), 1);
  robots().call("Close");
  EXPECT_FALSE(activeInHierarchy("Panel"));
  EXPECT_EQ(clicks(), 2);
}

TEST_F(RobotLevelSelectionTest,
       an_open_level_stores_its_number_opens_the_loading_panel_and_shows_interstitial_then_mrec) {
  sc::Prefs::setInt("robotunlocklevelno", 3);
  // Starts from a number other than 3, so the later check proves that the press wrote the key.
  sc::Prefs::setInt("levelno", 12);
  open();
  runFor(1.0);  // the ad manager has its interstitial by now
  robots().call("Open");
  const std::size_t callsBefore = adCalls().size();
  ASSERT_TRUE(press("RobotLevel3"));
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 3);
  EXPECT_TRUE(activeInHierarchy("Loading"));
  // One click comes from Open and one from the level button.
  EXPECT_EQ(clicks(), 2);
  // Stops the test here if the count is off, since the next two lines index into the list.
  ASSERT_EQ(adCalls().size(), callsBefore + 2);
  EXPECT_EQ(adCalls()[callsBefore], "show interstitial");
  EXPECT_EQ(adCalls()[callsBefore + 1], "show mrec");
}

TEST_F(RobotLevelSelectionTest,
       a_locked_level_says_which_level_opens_it_and_stores_and_loads_nothing) {
  // With 2 open, level 3 is locked as well. The message still names the level directly before the
  // pressed one, so pressing 4 asks for level 3.
  sc::Prefs::setInt("robotunlocklevelno", 2);
  sc::Prefs::setInt("levelno", 5);
  open();
  robots().call("Open");
  const std::size_t callsBefore = adCalls().size();
  // A tap lands on the lock in front of the button; a scripted press reaches the button itself.
  for (const char* name : {"RobotLock4", "RobotLevel4"}) {
    ASSERT_TRUE(press(name)) << name;
    EXPECT_TRUE(activeInHierarchy("Locked")) << name;
    EXPECT_EQ(message(), "Finish robot level 3 to open level 4.") << name;
    EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 5) << name;
    EXPECT_FALSE(activeInHierarchy("Loading")) << name;
  }
  EXPECT_EQ(adCalls().size(), callsBefore);
  // Open and the two refused presses each click, so a locked level is heard even though nothing
  // loads.
  EXPECT_EQ(clicks(), 3);
  // Choosing an open level afterwards takes the message away.
  ASSERT_TRUE(press("RobotLevel2"));
  EXPECT_FALSE(activeInHierarchy("Locked"));
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 2);
}

TEST_F(RobotLevelSelectionTest, a_second_press_while_the_level_loads_changes_nothing) {
  sc::Prefs::setInt("robotunlocklevelno", 10);
  open();
  robots().call("Open");
  ASSERT_TRUE(press("RobotLevel6"));
  const std::size_t calls = adCalls().size();
  const long clicked = clicks();
  // The press itself still reaches the button; it is the component that ignores it, so level 6
  // stays stored and no click or ad call is added.
  ASSERT_TRUE(press("RobotLevel7"));
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 6);
  EXPECT_EQ(adCalls().size(), calls);
  EXPECT_EQ(clicks(), clicked);
}

TEST_F(RobotLevelSelectionTest, a_level_outside_the_ten_logs_one_line_and_changes_nothing) {
  sc::Prefs::setInt("levelno", 5);
  open();
  // These are the nearest numbers on either side of 1 to 10. No button carries them, so the
  // operation is called directly.
  for (int level : {0, 11}) {
    robots().call("RobotLevelButton", sc::OpArg::of(level));
    EXPECT_EQ(logCount("RobotLevelSelection: no robot level " + std::to_string(level)), 1);
  }
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 5);
  EXPECT_FALSE(activeInHierarchy("Loading"));
  // The panel was never opened here, so a total of 0 shows that a refused number makes no sound.
  EXPECT_EQ(clicks(), 0);
}

}  // namespace
