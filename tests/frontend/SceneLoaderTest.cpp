/*
 * Follows the loading panel from the moment it becomes active to the change to the gameplay scene.
 * Activating the panel starts a delayed load that moves the bar and then waits, with a button
 * shown in place of the bar and the text. Pressing that button plays the click, hides the banner
 * ad and lets the gameplay scene come up after a further delay. The tests step frame by frame
 * because the order of these states matters as much as the end result.
 */
#include "core/SceneFlowWorld.h"
#include "frontend/SceneLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <algorithm>

namespace {

// A level selection with only what the loading panel uses: the click source and the panel.
const char* kSelection = R"({ "objects": [
  { "id": "ads", "name": "AdsManager", "survives": true,
    "components": [ { "type": "AdsManager", "NoxSdkKey": "" } ] },
  { "id": "sel", "name": "Selection",
    "components": [ { "type": "AudioSource" }, { "type": "LevelSelection", "As": "sel", "Ac": "click" } ] },
  { "id": "panel", "name": "Panel", "active": false,
    "components": [ { "type": "SceneLoader", "sliderVal": "slider", "tapToContinueBtn": "tap", "loadtext": "text" } ],
    "children": [
      { "id": "text", "name": "LoadText" },
      { "id": "slider", "name": "Bar", "components": [ { "type": "Slider" } ] },
      { "id": "tap", "name": "Tap", "active": false,
        "components": [ { "type": "Button", "onClick": [ { "target": "panel", "component": "SceneLoader", "op": "TabToContinue" } ] } ] } ] } ] })";

// Starts in scene 2 with the panel still inactive, so each test decides when the loading begins.
// Scene 3 is where the load leads.
class LoadingPanel : public sctest::SceneFlowWorld {
protected:
  LoadingPanel() {
    useScenes(
        {{"boot.json", 0, {"Boot"}, R"({ "objects": [ { "name": "Boot" } ] })"},
         {"sel.json", 2, {"LevelSelection"}, kSelection},
         {"play.json", 3, {"gameplay", "GamePlay"}, R"({ "objects": [ { "name": "Play" } ] })"}});
    startIn(2);
    frames(1);
  }
  sc::Slider& bar() { return *object("Bar").getComponent<sc::Slider>(); }
  // What Ok of the level selection does to the panel.
  void open() { object("Panel").setActive(true); }
  // The button lies inside the panel and starts inactive, so this turns true only when the panel
  // is open and the loader has shown the button.
  bool tapShown() { return activeInHierarchy("Tap"); }
};

TEST_F(LoadingPanel, slider_never_shows_a_value_from_the_gate_up_and_reads_095_when_hidden) {
  // Leaves a value on the bar beforehand, so that the 0 after the first frame proves a reset.
  bar().setValue(0.5f);
  open();
  frames(1);
  EXPECT_EQ(bar().value(), 0.0f) << "the first frame resets the bar";
  // Together with the first frame this stays just short of 1.2 seconds, so the button must not be
  // there yet.
  runFor(1.16);
  EXPECT_FALSE(tapShown()) << "the load starts 1.2 scaled seconds after the panel opens";
  float highest = 0.0f;
  int frame = 0;
  // The limit of 60 frames ends the loop when the button never comes, and the check after it then
  // fails.
  while (!tapShown() && frame < 60) {
    frames(1);
    ++frame;
    // Only a visible bar is held below 0.9, since the loader writes 0.95 once it has hidden it.
    if (activeInHierarchy("Bar")) {
      ASSERT_LT(bar().value(), 0.9f) << "frame " << frame;
      highest = std::max(highest, bar().value());
    }
  }
  ASSERT_TRUE(tapShown());
  EXPECT_GT(highest, 0.0f) << "the bar followed the progress while visible";
  EXPECT_EQ(bar().value(), 0.95f);
  EXPECT_FALSE(activeInHierarchy("Bar"));
  EXPECT_FALSE(activeInHierarchy("LoadText"));
}

TEST_F(LoadingPanel, held_load_keeps_setting_095_and_showing_the_button_until_the_press) {
  open();
  ASSERT_TRUE(runUntil([&] { return tapShown(); }, 2.0));
  for (int i = 0; i < 50; ++i) {
    // Undoes both results by hand before each frame. They come back only if the loader sets them
    // on every frame it waits, and not just once on arrival.
    object("Tap").setActive(false);
    bar().setValue(0.1f);
    frames(1);
    ASSERT_TRUE(tapShown()) << "frame " << i;
    ASSERT_EQ(bar().value(), 0.95f) << "frame " << i;
  }
  // After 50 more frames the selection is still the current scene, so the load does wait for the
  // press.
  EXPECT_EQ(sceneIndex(), 2);
}

// The parameter is the stored Sound switch, and both settings must give the same outcome.
class PanelClick : public LoadingPanel, public ::testing::WithParamInterface<int> {};

TEST_P(PanelClick,
       press_clicks_hides_the_mrec_and_opens_gameplay_after_one_and_a_half_real_seconds) {
  sc::Prefs::setInt("Sound", GetParam());
  open();
  ASSERT_TRUE(runUntil([&] { return tapShown(); }, 2.0));
  const long hidesBefore = adCallCount("hide mrec");
  ASSERT_TRUE(press("Tap"));
  const auto played = soundsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "oneshot click"), 1)
      << "the level selection's click, whatever the sound switch says";
  EXPECT_EQ(adCallCount("hide mrec"), hidesBefore + 1);
  // Taken after the hide call, so the comparison at the end covers only what happens between the
  // press and the new scene.
  const long callsAtPress = static_cast<long>(adCalls().size());
  // Stops just before one and a half seconds, when the scene must not have changed. The change
  // then has to come within 0.1 seconds, which puts it between 1.48 and 1.58 seconds after the
  // press.
  runFor(1.48);
  EXPECT_EQ(sceneIndex(), 2);
  const double rest = secondsUntilScene(3, 0.5);
  ASSERT_GE(rest, 0.0) << "the gameplay scene did not come up";
  EXPECT_LT(rest, 0.1);
  EXPECT_EQ(static_cast<long>(adCalls().size()), callsAtPress) << "opening the gate asks for no ad";
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelClick, ::testing::Values(0, 1),
                         [](const auto& p) { return "sound_" + std::to_string(p.param); });

}  // namespace
