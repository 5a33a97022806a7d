/*
 * Opens the robot loading panel inside a minimal level selection and follows it from the delayed
 * load, through the progress bar, to the button that lets the new scene in. Each test calls
 * start(), which may name a different target scene, then open(), which activates the panel as a
 * press on a robot level would. From there the tests only let time pass or press the button, and
 * judge by the bar, the button and the current scene index.
 */
#include "core/SceneFlowWorld.h"
#include "frontend/RobotLevelLoader.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <string>

namespace {

// A level selection with only the robot loading panel and its click source; the scene to load
// is given per test.
std::string selection(const std::string& scene) {
  // The scene name is pasted between two raw strings, inside the quotes of "sceneName". It is not
  // escaped, so it must not contain a quote or a backslash.
  return R"({ "objects": [
  { "id": "ads", "name": "AdsManager", "survives": true, "components": [ { "type": "AdsManager" } ] },
  { "id": "click", "name": "Click", "components": [ { "type": "AudioSource" } ] },
  { "id": "panel", "name": "Panel", "active": false,
    "components": [ { "type": "RobotLevelLoader", "sliderVal": "slider", "tapToContinueBtn": "tap",
                      "loadtext": "text", "As": "click", "Ac": "click", "sceneName": ")" +
         scene + R"(" } ],
    "children": [
      { "id": "text", "name": "LoadText" },
      { "id": "slider", "name": "Bar", "components": [ { "type": "Slider" } ] },
      { "id": "tap", "name": "Tap", "active": false,
        "components": [ { "type": "Button", "onClick": [ { "target": "panel", "component": "RobotLevelLoader", "op": "TabToContinue" } ] } ] } ] } ] })";
}

class RobotLoadingPanel : public sctest::SceneFlowWorld {
protected:
  // Not done in a constructor, because the target scene differs between tests; each test must call
  // it before anything else.
  void start(const std::string& scene = "RobotLevels") {
    useScenes(
        {{"boot.json", 0, {"Boot"}, R"({ "objects": [ { "name": "Boot" } ] })"},
         {"sel.json", 2, {"LevelSelection"}, selection(scene)},
         {"play.json", 3, {"gameplay", "GamePlay"}, R"({ "objects": [ { "name": "Play" } ] })"},
         {"robots.json", 4, {"RobotLevels"}, R"({ "objects": [ { "name": "Yard" } ] })"}});
    startIn(2);
    frames(1);
  }
  sc::Slider& bar() { return *object("Bar").getComponent<sc::Slider>(); }
  // What a press on an open robot level does to the panel.
  void open() { object("Panel").setActive(true); }
  bool tapShown() { return activeInHierarchy("Tap"); }
};

TEST_F(RobotLoadingPanel, loads_the_robot_levels_behind_the_gate_and_shows_the_button_there) {
  start();
  // Any value but 0 would do: it makes the reset in the first frame visible.
  bar().setValue(0.5f);
  open();
  frames(1);
  EXPECT_EQ(bar().value(), 0.0f) << "the first frame resets the bar";
  // With the frame before it this makes 1.18 s, just short of the 1.2 s at which the load starts.
  runFor(1.16);
  EXPECT_FALSE(tapShown()) << "the load starts 1.2 scaled seconds after the panel opens";
  float highest = 0.0f;
  // The 60 frames bound the wait to about 1.2 s, so a load that never finishes fails at the
  // assertion below instead of hanging.
  for (int frame = 0; !tapShown() && frame < 60; ++frame) {
    frames(1);
    // The value is read only while the bar shows. When the button appears the bar is already
    // hidden and stands at 0.95, which would break the 0.9 limit.
    if (activeInHierarchy("Bar")) {
      ASSERT_LT(bar().value(), 0.9f) << "frame " << frame;
      highest = std::max(highest, bar().value());
    }
  }
  ASSERT_TRUE(tapShown());
  EXPECT_GT(highest, 0.0f) << "the bar followed the progress while visible";
  EXPECT_EQ(bar().value(), 0.95f);
  EXPECT_FALSE(activeInHierarchy("LoadText"));
  runFor(2.0);
  EXPECT_EQ(sceneIndex(), 2) << "held at the gate until the press";
}

// The parameter is the stored "Sound" value; 0 and 1 must give the same result.
class RobotPanelClick : public RobotLoadingPanel, public ::testing::WithParamInterface<int> {};

TEST_P(RobotPanelClick,
       press_clicks_hides_the_mrec_and_opens_the_robot_levels_after_one_and_a_half_real_seconds) {
  sc::Prefs::setInt("Sound", GetParam());
  start();
  open();
  ASSERT_TRUE(runUntil([&] { return tapShown(); }, 2.0));
  // Taken just before the press, so hide calls made earlier do not count.
  const long hidesBefore = adCallCount("hide mrec");
  ASSERT_TRUE(press("Tap"));
  const auto played = soundsPlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "oneshot click"), 1)
      << "the click plays whatever the sound switch says";
  EXPECT_EQ(adCallCount("hide mrec"), hidesBefore + 1);
  // 1.48 s is just short of the 1.5 s. The scene must then arrive in under 0.1 s more, and a
  // negative result from secondsUntilScene means it did not come at all.
  runFor(1.48);
  EXPECT_EQ(sceneIndex(), 2);
  const double rest = secondsUntilScene(4, 0.5);
  ASSERT_GE(rest, 0.0) << "the robot levels did not come up";
  EXPECT_LT(rest, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Panel, RobotPanelClick, ::testing::Values(0, 1),
                         [](const auto& p) { return "sound_" + std::to_string(p.param); });

TEST_F(RobotLoadingPanel, a_scene_that_cannot_load_leaves_the_selection_and_shows_no_button) {
  // "Nowhere" matches none of the registered scenes. The 3 s below reach well past the 1.2 s at
  // which the load is tried.
  start("Nowhere");
  open();
  runFor(3.0);
  EXPECT_FALSE(tapShown());
  EXPECT_EQ(sceneIndex(), 2);
}

}  // namespace
