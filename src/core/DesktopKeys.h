#pragma once
// Every key of the desktop preferences (sc::DesktopPrefs, in the config folder), with the value
// a missing key reads as. The game's own keys (progress, cash, the Sound and Music switches)
// stay in the game's store (core/ProgressKeys.h).
#include "platform/render/DisplayRequest.h"
#include "platform/store/DesktopPrefs.h"

#include <array>
#include <string>
#include <string_view>

namespace game::desktop {

struct IntKey {
  std::string_view name;
  int def = 0;

  int get() const { return sc::DesktopPrefs::getInt(name, def); }
  void set(int value) const { sc::DesktopPrefs::setInt(name, value); }
};

struct TextKey {
  std::string_view name;

  std::string get() const { return sc::DesktopPrefs::getString(name); }
  void set(std::string_view value) const { sc::DesktopPrefs::setString(name, value); }
};

// The window mode F11, Alt+Enter and the settings panel leave: 1 full screen, 0 a window.
inline constexpr IntKey window_fullscreen{"window_fullscreen", 0};
// The ad service when --ads does not say: "simulated" or "none".
inline constexpr TextKey ad_service{"ad_service"};
// The key and pad bindings that differ from the defaults, as sc::Bindings::save() writes them.
inline constexpr TextKey controls{"controls"};

// The volume sliders, 0..100 (a value outside reads as the nearest end). The Sound and Music
// switches (core/ProgressKeys.h) still silence their group whatever the volume.
inline constexpr IntKey effects_volume{"effects_volume", 100};
inline constexpr IntKey music_volume{"music_volume", 100};
// Graphics: 1 to wait for the display's refresh; the antialiasing by its word (auto, off,
// edge, 2x, 4x: sc::antialiasingName); the render scale in percent.
inline constexpr IntKey vsync{"vsync", 1};
inline constexpr TextKey antialiasing{"antialiasing"};
inline constexpr IntKey render_scale{"render_scale", 100};

// A volume key's value held to 0..100.
int volume(const IntKey& key);
// Gives the audio layer the stored volumes (at start; the panel sets them as they change).
void applyStoredVolumes();
// The stored graphics and window mode, each checked: an unknown antialiasing name or render
// scale logs one line and reads as the default (or the nearest scale).
sc::DisplaySettings storedDisplay();
// Writes what differs from the store.
void storeDisplay(const sc::DisplaySettings& settings);
// The offered render scale nearest to the options', in percent.
int renderScalePercent(const sc::GraphicsOptions& graphics);

// Keys that older builds kept in the game's store: read from there once when the preferences
// have none.
inline constexpr std::array<std::string_view, 2> kMovedFromGameStore{window_fullscreen.name,
                                                                     ad_service.name};

}  // namespace game::desktop
