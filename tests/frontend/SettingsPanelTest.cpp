// The main menu's settings panel as shipped: each row stores its choice in the desktop
// preferences and applies it at once (the audio gains, the display request), the switches keep
// their own keys in the game's store, and the panel shows what is stored each time it opens.
#include "core/DesktopKeys.h"
#include "frontend/MainMenu.h"
#include "frontend/SettingsPanel.h"
#include "platform/audio/AudioBackend.h"
#include "platform/render/DisplayRequest.h"
#include "platform/scene/World.h"
#include "platform/services/Installed.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "support/ShippedScenes.h"

#include <functional>

namespace {

// Runs the panel inside the shipped main menu scene, with the desktop preferences held in memory.
// The display request and the audio gains are static state that outlives a test, so the fixture
// resets the request at both ends and the gains at the end.
class SettingsPanelTest : public sctest::ShippedScenes {
protected:
  SettingsPanelTest() : desktop_(sc::SettingsStore::inMemory()) {
    sc::DisplayRequest::set(sc::DisplaySettings{});
  }
  // Without this a later test in the same process would start with the fullscreen flag or the
  // volume that the last one left behind.
  ~SettingsPanelTest() override {
    sc::DisplayRequest::set(sc::DisplaySettings{});
    sc::Audio::setGroupGain(sc::AudioGroup::Effects, 1.0f);
    sc::Audio::setGroupGain(sc::AudioGroup::Music, 1.0f);
  }
  // The main menu with its settings panel open, as the Settings button opens it.
  game::SettingsPanel& open() {
    // Loads the scene anew on every call, so a second open in one test builds a new panel that
    // reads the store again. References from an earlier call should not be kept. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(loadScene("MainMenu"));
    frames(2);
    world.findComponent<game::MainMenu>()->Setting();
    frames(1);
    game::SettingsPanel* p = world.findComponent<game::SettingsPanel>();
    EXPECT_NE(p, nullptr);
    return *p;
  }
  std::string textOf(const char* object) {
    sc::GameObject* o = world.find(object);
    EXPECT_NE(o, nullptr) << object;
    // A missing object is reported as a failure and gives an empty text, so the test can go on to
    // its other checks.
    return o ? o->getComponent<sc::Text>()->text : std::string();
  }
  sc::Slider& slider(const char* object) { return *world.find(object)->getComponent<sc::Slider>(); }

private:
  sc::Installed<sc::DesktopPrefs> desktop_;
};

TEST_F(SettingsPanelTest, each_row_stores_its_choice_and_applies_it_at_once) {
  using Op = void (game::SettingsPanel::*)();
  // One row of the panel: the operation, how often to call it, and the result expected in the
  // store, on the label and in the display request.
  struct Case {
    const char* name;
    Op op;
    int times;
    const char* key;
    sc::SettingValue stored;
    const char* valueObject;
    const char* shown;
    std::function<bool(const sc::DisplaySettings&)> applied;
  };
  // The number of calls counts from the defaults. Antialiasing reaches off after one call, 4x
  // after four and is back at automatic after five, so it has five choices. One call on the render
  // scale wraps to 50 and three give 75. Switching the window mode twice must leave a stored 0,
  // not a missing key.
  const Case cases[] = {
      {"window_mode", &game::SettingsPanel::ToggleWindowMode, 1, "window_fullscreen", 1,
       "Display Value", "Fullscreen", [](const auto& d) { return d.fullscreen; }},
      {"window_mode_back", &game::SettingsPanel::ToggleWindowMode, 2, "window_fullscreen", 0,
       "Display Value", "Window", [](const auto& d) { return !d.fullscreen; }},
      {"vsync_off", &game::SettingsPanel::ToggleVsync, 1, "vsync", 0, "V-sync Value", "Off",
       [](const auto& d) { return !d.vsync; }},
      {"antialiasing_off", &game::SettingsPanel::NextAntialiasing, 1, "antialiasing",
       std::string("off"), "Anti-aliasing Value", "Off",
       [](const auto& d) { return d.graphics.antialiasing == sc::Antialiasing::Off; }},
      {"antialiasing_4x", &game::SettingsPanel::NextAntialiasing, 4, "antialiasing",
       std::string("4x"), "Anti-aliasing Value", "4x MSAA",
       [](const auto& d) { return d.graphics.antialiasing == sc::Antialiasing::Msaa4; }},
      {"antialiasing_wraps", &game::SettingsPanel::NextAntialiasing, 5, "antialiasing",
       std::string("auto"), "Anti-aliasing Value", "Automatic",
       [](const auto& d) { return d.graphics.antialiasing == sc::Antialiasing::Automatic; }},
      {"render_scale_wraps_to_half", &game::SettingsPanel::NextRenderScale, 1, "render_scale", 50,
       "Render scale Value", "50%", [](const auto& d) { return d.graphics.renderScale == 0.5f; }},
      {"render_scale_75", &game::SettingsPanel::NextRenderScale, 3, "render_scale", 75,
       "Render scale Value", "75%", [](const auto& d) { return d.graphics.renderScale == 0.75f; }},
  };
  for (const Case& c : cases) {
    // Every case gets an empty store of its own, put in place over the fixture's until the end of
    // the pass. Otherwise the choices of one case would shift the starting point of the next.
    sc::Installed<sc::DesktopPrefs> fresh(sc::SettingsStore::inMemory());
    sc::DisplayRequest::set(sc::DisplaySettings{});
    game::SettingsPanel& panel = open();
    for (int i = 0; i < c.times; ++i) (panel.*c.op)();
    bool found = false;
    // Goes through the entries and not through a getter with a default, so a missing key shows up
    // as missing and the stored value is compared together with its type.
    for (const sc::SettingEntry& e : sc::DesktopPrefs::store().entries())
      if (e.key == c.key) {
        found = true;
        EXPECT_EQ(e.value, c.stored) << c.name;
      }
    EXPECT_TRUE(found) << c.name << ": " << c.key << " stored";
    EXPECT_EQ(textOf(c.valueObject), c.shown) << c.name;
    EXPECT_TRUE(c.applied(sc::DisplayRequest::current())) << c.name;
    EXPECT_FALSE(sc::Prefs::hasKey(c.key)) << c.name << ": not in the game's store";
  }
}

TEST_F(SettingsPanelTest, volume_sliders_store_and_set_the_gain_as_they_move) {
  struct Case {
    const char* slider;
    float value;
    const char* key;
    int stored;
    sc::AudioGroup group;
    const char* label;
  };
  // The order counts for music: 0 comes first and 73.4 last, so 73 is what remains stored for the
  // check after the loop.
  const Case cases[] = {
      {"EffectsVolumeSlider", 40, "effects_volume", 40, sc::AudioGroup::Effects,
       "Effects Volume Value"},
      {"MusicVolumeSlider", 0, "music_volume", 0, sc::AudioGroup::Music, "Music Volume Value"},
      {"MusicVolumeSlider", 73.4f, "music_volume", 73, sc::AudioGroup::Music, "Music Volume Value"},
  };
  open();
  for (const Case& c : cases) {
    EXPECT_TRUE(slider(c.slider).setValueByPlayer(c.value));
    EXPECT_EQ(sc::DesktopPrefs::getInt(c.key, -1), c.stored) << c.slider;
    // The gain follows the stored whole number. A slider at 73.4 stores 73 and gives 0.73, not
    // 0.734.
    EXPECT_FLOAT_EQ(sc::Audio::groupGain(c.group), static_cast<float>(c.stored) / 100) << c.slider;
    EXPECT_EQ(textOf(c.label), std::to_string(c.stored)) << c.slider;
  }
  // The switches stay in the game's store, and a switch off leaves the volume as it was.
  world.findComponent<game::MainMenu>()->MusicToggleFunction();
  // The default is 1, so a 0 can only come from the toggle having written the key.
  EXPECT_EQ(sc::Prefs::getInt("Music", 1), 0);
  EXPECT_EQ(sc::DesktopPrefs::getInt("music_volume", -1), 73);
  EXPECT_FALSE(sc::DesktopPrefs::hasKey("Music"));
}

TEST_F(SettingsPanelTest, opening_shows_the_stored_values_and_a_bad_stored_value_reads_safely) {
  struct Case {
    int effects, music;
    float effectsShown, musicShown;
  };
  // The first case lies in range and shows unchanged. In the second, 250 shows as 100 and -5 as 0.
  for (const Case& c : {Case{30, 90, 30, 90}, Case{250, -5, 100, 0}}) {
    sc::DesktopPrefs::setInt("effects_volume", c.effects);
    sc::DesktopPrefs::setInt("music_volume", c.music);
    // Has to follow the two writes, since the sliders take their values when the panel opens.
    open();
    EXPECT_FLOAT_EQ(slider("EffectsVolumeSlider").value(), c.effectsShown);
    EXPECT_FLOAT_EQ(slider("MusicVolumeSlider").value(), c.musicShown);
    EXPECT_EQ(textOf("Music Volume Value"), std::to_string(int(c.musicShown)));
  }
}

TEST_F(SettingsPanelTest, a_window_mode_changed_by_f11_shows_while_the_panel_is_open) {
  open();
  EXPECT_EQ(textOf("Display Value"), "Window");
  // Starts from a copy of the current request so that only the fullscreen flag changes. The
  // panel's own operation is bypassed, which leaves it to notice the change by itself.
  sc::DisplaySettings d = sc::DisplayRequest::current();
  d.fullscreen = true;
  sc::DisplayRequest::set(d);
  // The label catches up during a frame, not at the moment the request is set.
  frames(1);
  EXPECT_EQ(textOf("Display Value"), "Fullscreen");
}

// Stored graphics read back checked: unknown words and scales never reach the renderer.
TEST(StoredDisplay, reads_each_key_checked) {
  struct Case {
    const char* aa;
    int scale;
    sc::Antialiasing antialiasing;
    float renderScale;
  };
  // A scale outside the range goes to the nearest end, so 10 gives 0.5 and 400 gives 1.0. One
  // between the choices goes to a choice close by, so 70 gives 0.67. The unknown word 16x falls
  // back to automatic without affecting how the scale is read.
  const Case cases[] = {
      {"2x", 75, sc::Antialiasing::Msaa2, 0.75f},
      {"", 100, sc::Antialiasing::Automatic, 1.0f},
      {"16x", 10, sc::Antialiasing::Automatic, 0.5f},
      {"edge", 400, sc::Antialiasing::EdgeFilter, 1.0f},
      {"off", 70, sc::Antialiasing::Off, 0.67f},
  };
  for (const Case& c : cases) {
    sc::Installed<sc::DesktopPrefs> prefs(sc::SettingsStore::inMemory());
    sc::DesktopPrefs::setString("antialiasing", c.aa);
    sc::DesktopPrefs::setInt("render_scale", c.scale);
    const sc::DisplaySettings d = game::desktop::storedDisplay();
    EXPECT_EQ(d.graphics.antialiasing, c.antialiasing) << c.aa;
    EXPECT_FLOAT_EQ(d.graphics.renderScale, c.renderScale) << c.scale;
  }
}

}  // namespace
