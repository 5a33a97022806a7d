/*
 * Runs the LevelSelection component in a world of three small scenes and checks what the player
 * sees and what gets stored. The fixture registers the scenes, a test stores its preferences,
 * open() starts scene 2 and runs one frame, and the test then presses mission buttons, calls
 * operations by name or lets time pass. That order matters: stored values must be there before
 * open(), while fields of the live component can be changed only after it. Results are read back
 * from object activity, the typed brief, the preferences and the recorded sounds, ad calls and log
 * lines.
 */
#include "core/SceneFlowWorld.h"
#include "frontend/LevelSelection.h"
#include "frontend/MainMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace {

using nlohmann::json;

// The AdsManager is declared only in this scene, and "survives" carries it into the one a test
// opens; the ad checks in the selection depend on that.
const char* kBoot = R"({ "objects": [
  { "name": "AdsManager", "survives": true, "components": [ { "type": "AdsManager" } ] } ] })";

// Mission n's brief: "Brief n." (8 or 9 characters); mission 4's is empty.
std::string brief(int n) { return n == 4 ? "" : "Brief " + std::to_string(n) + "."; }

// A level selection with fifteen mission buttons, each with its lock image as child 0, the
// brief pictures, the lock overlays, the dialogs and the panels.
std::string selectionScene() {
  // These arrays run in parallel: index n - 1 belongs to mission n in each one filled below.
  // Mission 7's brief is texts[6], for example, so a push left out for one mission would shift the
  // later ones.
  json levels = json::array(), images = json::array(), texts = json::array();
  json objects = json::array(), overlays = json::array(), marks = json::array();
  for (int n = 1; n <= 15; ++n) {
    const std::string k = std::to_string(n);
    // nlohmann turns a braced list of string-keyed pairs into an object, so the extra pair of
    // braces around the component and around the click entry is what makes "components" and
    // "onClick" arrays. The mission number travels as the operation's 1-based "arg".
    objects.push_back({{"id", "level" + k},
                       {"name", "Level" + k},
                       {"components",
                        {{{"type", "Button"},
                          {"onClick",
                           {{{"target", "sel"},
                             {"component", "LevelSelection"},
                             {"op", "LevelSelectionButton"},
                             {"arg", n}}}}}}},
                       {"children", {{{"name", "Lock" + k}}}}});
    objects.push_back(
        {{"id", "img" + k}, {"name", "Picture" + k}, {"components", {{{"type", "Image"}}}}});
    // No "active" key means the overlay starts visible, so a test that finds it hidden knows the
    // component removed it.
    overlays.push_back({{"name", "Overlay" + k}});
    // Starts hidden, the reverse of the overlays: a mark that shows was turned on by the
    // component.
    objects.push_back({{"id", "done" + k}, {"name", "Done" + k}, {"active", false}});
    marks.push_back("done" + k);
    levels.push_back("level" + k);
    images.push_back("img" + k);
    texts.push_back(brief(n));
  }
  // The component gets the parent only, so an overlay is known by its place among the children:
  // child n - 1 is mission n.
  objects.push_back({{"id", "locks"}, {"name", "Locks"}, {"children", overlays}});
  // Id and name are the same here, so the selection below refers to these panels by the names the
  // tests look up.
  for (const char* name : {"Select", "Loading", "Dialog"})
    objects.push_back({{"id", name}, {"name", name}, {"active", false}});
  objects.push_back({{"id", "audio"}, {"name", "Sounds"}});
  objects.push_back({{"id", "brief"}, {"name", "Brief"}, {"components", {{{"type", "Text"}}}}});
  objects.push_back({{"id", "list"},
                     {"name", "List"},
                     {"components", {{{"type", "Animator"}, {"clip", "slide"}}}}});
  objects.push_back(
      {{"id", "music"},
       {"name", "Music"},
       {"components",
        {{{"type", "AudioSource"}, {"clip", "music"}, {"loop", true}, {"playOnAwake", true}}}}});
  // "As" points back at this object, whose own AudioSource is separate from the music source.
  // Music can therefore be off while clicks still play, which the switch test relies on.
  objects.push_back({{"id", "sel"},
                     {"name", "Selection"},
                     {"components",
                      {{{"type", "AudioSource"}},
                       {{"type", "LevelSelection"},
                        {"levelsLock", "locks"},
                        {"selectBtn", "Select"},
                        {"loading", "Loading"},
                        {"Lockeddialog", "Dialog"},
                        {"audio", "audio"},
                        {"As", "sel"},
                        {"source", "music"},
                        {"Levels", levels},
                        {"levelsDecsImg", images},
                        {"CompletedMarks", marks},
                        {"Ac", "click"},
                        {"ObjTexts", texts},
                        {"ObjText", "brief"},
                        {"levelSlideAnim", "list"}}}}});
  return json{{"objects", objects}}.dump();
}

// Shared by the plain tests and, through LockRule and BriefTyping, by the parametrised ones. The
// constructor registers scenes without starting one, which leaves room for a test to fill the
// store first.
class LevelSelectionTest : public sctest::SceneFlowWorld {
protected:
  LevelSelectionTest() {
    // The indices are part of the checks: open() starts 2 and Back has to arrive at 1. The menu
    // scene is one bare object, since only its index is looked at.
    useScenes(
        {{"boot.json", 0, {"Boot"}, kBoot},
         {"menu.json", 1, {"Main menu", "MainMenu"}, R"({ "objects": [ { "name": "Menu" } ] })"},
         {"sel.json", 2, {"LevelSelection"}, selectionScene()}});
  }
  // The component's first-frame work is done when this returns. Calling it again within a test
  // makes a fresh visit, on the preferences the last visit left unless the test changes them.
  void open() {
    startIn(2);
    frames(1);
  }
  // Looked up on each call, so it follows the scene that is loaded now. Call it only after open(),
  // as the result is dereferenced unchecked.
  game::LevelSelection& sel() { return *object("Selection").getComponent<game::LevelSelection>(); }
  std::string typed() { return object("Brief").getComponent<sc::Text>()->text; }
  bool locked(int n) { return activeInHierarchy("Lock" + std::to_string(n)); }
  bool pressMission(int n) { return press("Level" + std::to_string(n)); }
  // Counts over the whole list of recorded sounds, so a test about one action compares the count
  // before and after it.
  long clicks() const {
    const auto s = soundsPlayed();
    return std::count(s.begin(), s.end(), "oneshot click");
  }
};

// One stored value and its outcome. An empty "stored" means the key is missing, which is a
// different case from 0; "unlocked" is the highest mission without a lock, 0 when all stay locked.
struct LockCase {
  const char* name;
  std::optional<int> stored;
  int storedAfter;
  int unlocked;
  friend void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }
};

class LockRule : public LevelSelectionTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockRule, removes_the_lock_of_every_mission_up_to_the_stored_one) {
  const LockCase& c = GetParam();
  if (c.stored) sc::Prefs::setInt("unlocklevelno", *c.stored);
  open();
  // The fallback of -99 is no expected value in the table, so a key that was never written cannot
  // pass.
  EXPECT_EQ(sc::Prefs::getInt("unlocklevelno", -99), c.storedAfter);
  // With 7 stored, mission 7 must be open (7 > 7 is false) and mission 8 locked. With 16 stored,
  // "unlocked" is 15 and no lock may remain.
  for (int n = 1; n <= 15; ++n) EXPECT_EQ(locked(n), n > c.unlocked) << "mission " << n;
}

// A missing key becomes 1 and anything above 15 becomes 15, but 0 and -3 stay in the store as they
// are and open nothing. The values 15 and 16 sit on either side of the cap.
INSTANTIATE_TEST_SUITE_P(
    Selection, LockRule,
    ::testing::Values(LockCase{"fresh_store_unlocks_mission_1", std::nullopt, 1, 1},
                      LockCase{"zero_unlocks_nothing", 0, 0, 0},
                      LockCase{"negative_unlocks_nothing", -3, -3, 0}, LockCase{"seven", 7, 7, 7},
                      LockCase{"fifteen", 15, 15, 15},
                      LockCase{"sixteen_becomes_fifteen", 16, 15, 15},
                      LockCase{"far_above", 999, 15, 15}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelSelectionTest,
       first_frame_sets_instance_writes_video_unlock_and_stops_the_slide_after_3_seconds) {
  open();
  EXPECT_EQ(game::LevelSelection::instance.get(), &sel());
  EXPECT_EQ(sc::Prefs::getString("video_unlock"), "false");
  auto* anim = object("List").getComponent<sc::Animator>();
  // 2.96 s stays short of the 3 s mark and 3.02 s is past it, even if the 0.02 s frame run by
  // open() is counted as well.
  runFor(2.96);
  EXPECT_TRUE(anim->enabled());
  runFor(0.06);
  EXPECT_FALSE(anim->enabled());
}

TEST_F(LevelSelectionTest, music_and_sound_switches_at_the_first_frame) {
  sc::Prefs::setInt("Music", 0);
  sc::Prefs::setInt("Sound", 0);
  open();
  EXPECT_FALSE(object("Music").getComponent<sc::AudioSource>()->isPlaying());
  EXPECT_FALSE(activeInHierarchy("Sounds"));
  // Taken after opening, so the difference covers the two operations below and nothing earlier. No
  // frame runs between them, so the scene change Back asks for cannot get in the way.
  const long before = clicks();
  sel().call("LockedMessage");
  sel().call("Back");
  EXPECT_EQ(clicks() - before, 2) << "the level selection clicks whatever the switch says";
}

TEST_F(LevelSelectionTest,
       a_press_stores_the_mission_at_once_and_types_its_brief_before_the_select_button) {
  // Opens all fifteen, so neither mission 12 nor mission 3 can be refused because of a lock.
  sc::Prefs::setInt("unlocklevelno", 15);
  open();
  ASSERT_TRUE(pressMission(12));
  // No frame has run since the press, so the value must have been stored inside the press itself.
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 12) << "stored before the brief is typed";
  EXPECT_TRUE(activeInHierarchy("Picture12"));
  EXPECT_FALSE(activeInHierarchy("Picture1"));
  const std::string text = brief(12);
  // "Brief 12." has 9 characters, so the loop checks lengths 1 to 8 and steps one frame after
  // each. The first character is there before any frame has run, and the ninth is checked after
  // the loop.
  for (std::size_t shown = 1; shown < text.size(); ++shown) {
    ASSERT_EQ(typed(), text.substr(0, shown));
    ASSERT_FALSE(activeInHierarchy("Select")) << shown << " characters";
    // A refused press returns false and must leave the running brief alone; the text check of the
    // next round would notice a restart.
    ASSERT_FALSE(pressMission(3)) << "mission buttons wait for the brief";
    frames(1);
  }
  EXPECT_EQ(typed(), text);
  EXPECT_FALSE(activeInHierarchy("Select")) << "the last character waits its 0.02 s too";
  frames(1);
  EXPECT_TRUE(activeInHierarchy("Select"));
  EXPECT_TRUE(object("Level3").getComponent<sc::Button>()->interactable);
}

// The brief typer's pace: one whole character per 0.02 scaled seconds (a frame), in silence.
struct BriefCase {
  const char* name;
  std::string text;
  // Joined in order these must give "text" exactly, because the test ends by comparing the typed
  // brief with "text".
  std::vector<std::string> characters;  // what each step adds
  friend void PrintTo(const BriefCase& c, std::ostream* os) { *os << c.name; }
};

class BriefTyping : public LevelSelectionTest, public ::testing::WithParamInterface<BriefCase> {};

TEST_P(BriefTyping, types_one_whole_character_per_step_without_a_sound) {
  const BriefCase& c = GetParam();
  sc::Prefs::setInt("unlocklevelno", 15);
  open();
  // Mission 7 is index 6. The swap has to come after open(), when the component exists, and before
  // the press that starts the typing.
  sel().ObjTexts[6] = c.text;
  ASSERT_TRUE(pressMission(7));
  // Recorded after the press, so the sounds of the press itself are not held against the typer.
  const auto soundsAtPress = soundsPlayed();
  std::string expected;
  // "Fire." shows "F" at step 0 with no frame run, and the full text at step 4. The frame that
  // ends step 4 brings the select button.
  for (std::size_t i = 0; i < c.characters.size(); ++i) {
    expected += c.characters[i];
    ASSERT_EQ(typed(), expected) << "step " << i;
    ASSERT_FALSE(activeInHierarchy("Select")) << "step " << i;
    frames(1);
  }
  EXPECT_EQ(typed(), c.text);
  EXPECT_TRUE(activeInHierarchy("Select"));
  EXPECT_EQ(soundsPlayed(), soundsAtPress) << "the typer plays no sound";
}

// The multibyte brief has 14 bytes but only 7 steps, with characters of one to four bytes, so
// typing by byte would fail at the first step. Its literal is broken before the "5" because a hex
// escape takes every hex digit that follows it.
INSTANTIATE_TEST_SUITE_P(Selection, BriefTyping,
                         ::testing::Values(BriefCase{"plain", "Fire.", {"F", "i", "r", "e", "."}},
                                           BriefCase{"multibyte",
                                                     "\xC3\x89t\xC3\xA9 \xE2\x82\xB9"
                                                     "5\xF0\x9F\x9A\x92",
                                                     {"\xC3\x89", "t", "\xC3\xA9", " ",
                                                      "\xE2\x82\xB9", "5", "\xF0\x9F\x9A\x92"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelSelectionTest, the_brief_stands_still_while_time_is_frozen) {
  open();
  pressMission(1);
  // The press has already typed the "B". At scale 0 twenty frames add no scaled time, so the
  // second character never falls due.
  world.clock().setTimeScale(0.0);
  frames(20);
  EXPECT_EQ(typed(), "B");
}

TEST_F(LevelSelectionTest, an_empty_brief_shows_the_select_button_in_the_frame_of_the_press) {
  // Mission 4 would be locked in a fresh store, and the press would open the dialog instead of
  // reaching its empty brief.
  sc::Prefs::setInt("unlocklevelno", 15);
  open();
  pressMission(4);
  EXPECT_EQ(typed(), "");
  EXPECT_TRUE(activeInHierarchy("Select"));
}

TEST_F(LevelSelectionTest,
       a_press_on_a_locked_mission_opens_the_locked_dialog_and_never_starts_it) {
  open();
  // In a fresh store only mission 1 is open. The locked button still accepts the press, hence the
  // true result; it is the component that refuses the mission.
  ASSERT_TRUE(pressMission(5));
  EXPECT_TRUE(activeInHierarchy("Dialog"));
  EXPECT_FALSE(sc::Prefs::hasKey("levelno"));
  EXPECT_EQ(typed(), "");
  sel().call("UnLockVideo");
  EXPECT_FALSE(activeInHierarchy("Overlay5")) << "the press remembered mission 5 for the unlock";
  EXPECT_TRUE(activeInHierarchy("Overlay1"));
}

TEST_F(LevelSelectionTest, unlock_video_without_a_locked_press_removes_the_overlay_of_mission_1) {
  open();
  const auto keysBefore = sc::Prefs::getString("video_unlock");
  sel().call("UnLockVideo");
  EXPECT_FALSE(activeInHierarchy("Overlay1"));
  for (int n = 2; n <= 15; ++n) EXPECT_TRUE(activeInHierarchy("Overlay" + std::to_string(n)));
  EXPECT_EQ(sc::Prefs::getString("video_unlock"), keysBefore) << "nothing of it is stored";
  // LockClicked sets the number UnLockVideo works on, replacing the mission 1 it had used so far.
  sel().call("LockClicked", sc::OpArg::of(9));
  sel().call("UnLockVideo");
  EXPECT_FALSE(activeInHierarchy("Overlay9"));
}

TEST_F(LevelSelectionTest,
       ok_opens_the_loading_panel_closes_the_dialog_and_shows_interstitial_then_mrec) {
  open();
  runFor(1.0);  // the ad manager has its interstitial by now
  sel().call("LockedMessage");
  sel().call("Ok");
  EXPECT_TRUE(activeInHierarchy("Loading"));
  EXPECT_FALSE(activeInHierarchy("Dialog"));
  // Stops the test before the index below: with fewer than two calls, size() - 2 would wrap around
  // to a huge unsigned number.
  ASSERT_GE(adCalls().size(), 2u);
  EXPECT_EQ(adCalls()[adCalls().size() - 2], "show interstitial");
  EXPECT_EQ(adCalls().back(), "show mrec");
}

TEST_F(LevelSelectionTest,
       back_keeps_the_mission_and_loads_the_main_menu_on_the_garage_one_second_later) {
  open();
  pressMission(1);
  sel().call("Back");
  // 0.96 s is just short of the second, and three frames more make 1.02 s. The flag is checked on
  // both sides, because it must change with the load and not at the press.
  runFor(0.96);
  EXPECT_EQ(sceneIndex(), 2);
  EXPECT_FALSE(game::MainMenu::isvechile);
  frames(3);
  EXPECT_EQ(sceneIndex(), 1);
  EXPECT_TRUE(game::MainMenu::isvechile);
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 1);
}

TEST_F(LevelSelectionTest,
       a_mission_number_without_a_brief_logs_one_line_and_shows_no_select_button) {
  open();
  // Called by name because there is no sixteenth button. Mission 16 would need ObjTexts[15], one
  // past the fifteen briefs.
  sel().call("LevelSelectionButton", sc::OpArg::of(16));
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 16);
  EXPECT_NE(
      std::find_if(logLines().begin(), logLines().end(),
                   [](const std::string& l) { return l.find("ObjTexts") != std::string::npos; }),
      logLines().end());
  frames(5);
  EXPECT_FALSE(activeInHierarchy("Select"));
  // A normal press blocks the mission buttons while its brief is typed; here there is nothing to
  // type, so they must be usable again.
  EXPECT_TRUE(object("Level1").getComponent<sc::Button>()->interactable);
}

// Completing a mission unlocks the next, so every mission below the highest unlocked one is done.
TEST_F(LevelSelectionTest, missions_below_the_highest_unlocked_one_are_marked_done) {
  struct Case {
    std::optional<int> stored;
    int done;  // missions 1..done are marked
  };
  // The cases share one store, so the missing key has to come first. Stored 7 marks missions 1 to
  // 6, and 16 marks all fifteen, although the same visit writes the key back as 15.
  for (const Case c : {Case{std::nullopt, 0}, Case{1, 0}, Case{7, 6}, Case{16, 15}}) {
    if (c.stored) sc::Prefs::setInt("unlocklevelno", *c.stored);  // the first case: a fresh store
    open();
    for (int n = 1; n <= 15; ++n)
      EXPECT_EQ(activeInHierarchy("Done" + std::to_string(n)), n <= c.done)
          << "stored " << c.stored.value_or(-1) << ", mission " << n;
  }
}

// The selection stores "unlocklevelno" capped at the last mission, so the last mission's mark
// comes from the director's count of missions completed ("LevelCompleted", one past the last).
TEST_F(LevelSelectionTest, the_last_mission_stays_marked_done_on_every_visit_after_it) {
  struct Case {
    std::optional<int> unlocked, completed;
    int done;
  };
  // In each row "done" is the larger of the two numbers minus one. For 3 unlocked and 9 completed
  // that gives 8; for 15 and no count it gives 14, so mission 15 stays unmarked.
  for (const Case c : {Case{16, 16, 15}, Case{15, 16, 15}, Case{15, std::nullopt, 14},
                       Case{15, 15, 14}, Case{3, 9, 8}, Case{std::nullopt, 1, 0}}) {
    // Gives each row its own store. Otherwise the row without a completed count would still find
    // the 16 written by the row before it.
    sctest::ScopedPrefs fresh;
    // An empty "unlocked" is written as 1 here, so this test does not cover the missing key.
    sc::Prefs::setInt("unlocklevelno", c.unlocked.value_or(1));
    if (c.completed) sc::Prefs::setInt("LevelCompleted", *c.completed);
    // The second visit starts from what the first one left: a stored 16 has become 15 by then, and
    // mission 15 must still be marked.
    for (int visit = 1; visit <= 2; ++visit) {
      open();
      for (int n = 1; n <= 15; ++n)
        EXPECT_EQ(activeInHierarchy("Done" + std::to_string(n)), n <= c.done)
            << "unlocked " << c.unlocked.value_or(-1) << ", completed " << c.completed.value_or(-1)
            << ", visit " << visit << ", mission " << n;
    }
    // For 16 the expected value is min(16, 15) = 15, and an empty entry gives the 1 written above.
    EXPECT_EQ(sc::Prefs::getInt("unlocklevelno", -1), std::min(c.unlocked.value_or(1), 15))
        << "the stored cap is kept";
  }
}

TEST_F(LevelSelectionTest, picking_an_open_mission_clears_the_lock_message_of_a_locked_one) {
  open();
  // Called directly, but it takes the same way as a press on button 2, which passes the same
  // number.
  sel().call("LevelSelectionButton", sc::OpArg::of(2));  // locked: the lock message opens
  ASSERT_TRUE(activeInHierarchy("Dialog"));
  ASSERT_TRUE(pressMission(1));
  EXPECT_FALSE(activeInHierarchy("Dialog"));
  EXPECT_EQ(sc::Prefs::getInt("levelno", 0), 1);
}

}  // namespace
