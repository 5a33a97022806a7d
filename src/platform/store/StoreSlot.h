#pragma once
// A process-wide slot for one settings store: the calls game code makes on the store installed
// with install() (the session's, through sc::Installed<...>). Until one is installed (and after
// install(nullptr)) a private in-memory store answers, so callers never have to check. Each
// user of the slot (Prefs, DesktopPrefs) is its own Tag and so its own slot. Main thread only.
#include <memory>
#include <string>
#include <string_view>

namespace sc {

class SettingsStore;

template <class Tag> class StoreSlot {
public:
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
