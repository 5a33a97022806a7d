#pragma once
// Every key of the desktop preferences (sc::DesktopPrefs, in the config folder), with the value
// a missing key reads as. The game's own keys (progress, cash, the Sound and Music switches)
// stay in the game's store (core/ProgressKeys.h).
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

// Keys that older builds kept in the game's store: read from there once when the preferences
// have none.
inline constexpr std::array<std::string_view, 2> kMovedFromGameStore{window_fullscreen.name,
                                                                     ad_service.name};

}  // namespace game::desktop
