#pragma once
// The desktop's own preferences (window mode, graphics, volumes, key bindings, the ad service),
// kept apart from the game's store in the config folder (sc::configDirectory) and written by
// the same atomic, corrupt-file-safe SettingsStore. Reached like Prefs: process-wide calls on
// the store installed with install() (the session's, through sc::Installed<DesktopPrefs>);
// until one is installed a private in-memory store answers. Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace sc {

class SettingsStore;

class DesktopPrefs {
public:
  // The file's name in its folder: not settings.json, so that under --data-dir the two stores
  // share one folder.
  static constexpr const char* kFileName = "preferences.json";

  // Installs the store every call below goes to and returns the one it replaces (null for the
  // fallback).
  static std::unique_ptr<SettingsStore> install(std::unique_ptr<SettingsStore> store);
  static SettingsStore& store();

  static int getInt(std::string_view key, int def = 0);
  static void setInt(std::string_view key, int value);
  static std::string getString(std::string_view key);
  static void setString(std::string_view key, std::string_view value);
  static bool hasKey(std::string_view key);
};

}  // namespace sc
