#pragma once
// A small world for tests: a fresh World, a fresh in-memory settings store installed in Prefs,
// a quiet log that is cleared per test, and helpers to run frames on the virtual clock.
#include "platform/scene/World.h"
#include "platform/services/Installed.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sctest {

// Installs a fresh in-memory store in Prefs for its lifetime, then puts back the one before.
class ScopedPrefs {
public:
  ScopedPrefs();
  sc::SettingsStore& store() { return store_; }

private:
  sc::Installed<sc::Prefs> installed_;
  sc::SettingsStore& store_;  // owned by Prefs while installed_ holds it in place
};

class TestWorld : public ::testing::Test {
protected:
  TestWorld();
  ~TestWorld() override;

  // Runs n frames of dt seconds each.
  void frames(int n, double dt = 0.02);
  // Runs frames of dt until at least this much more real time has passed.
  void runFor(double seconds, double dt = 0.02);
  const std::vector<std::string>& logLines() const { return sc::Log::lines(); }
  bool logged(const std::string& line) const;
  // The store Prefs reads and writes during this test.
  sc::SettingsStore& store() { return prefs_.store(); }

private:
  // Declared before the world, so components still reach it while the world is torn down.
  ScopedPrefs prefs_;

protected:
  sc::World world;
};

}  // namespace sctest
