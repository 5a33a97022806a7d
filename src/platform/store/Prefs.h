#pragma once
// The settings store as the game reaches it: process-wide calls on the store installed with
// install() (the session's, through sc::Installed<Prefs>). Until one is installed (and after
// install(nullptr)) a private in-memory store answers, so game code never has to check. Main
// thread only.
#include <memory>
#include <string>
#include <string_view>

namespace sc {

class SettingsStore;

class Prefs {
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
