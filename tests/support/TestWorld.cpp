/*
 * Clears the process-wide log and Probe lists around each test and steps the world in fixed
 * frames.
 */
#include "support/TestWorld.h"

#include "support/Probe.h"

#include <algorithm>

namespace sctest {

ScopedPrefs::ScopedPrefs()
    : installed_(sc::SettingsStore::inMemory()), store_(sc::Prefs::store()) {}

TestWorld::TestWorld() {
  sc::Log::setEcho(false);
  sc::Log::clear();
  Probe::journal().clear();
  Probe::filter().clear();
}

TestWorld::~TestWorld() { sc::Log::clear(); }

void TestWorld::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) world.step(dt);
}

void TestWorld::runFor(double seconds, double dt) {
  // Counted in real time, so it ends even while the game is paused; the 1e-9 keeps rounding from
  // adding a frame.
  const double end = world.clock().realTime() + seconds - 1e-9;
  while (world.clock().realTime() < end) world.step(dt);
}

bool TestWorld::logged(const std::string& line) const {
  const auto& l = sc::Log::lines();
  return std::find(l.begin(), l.end(), line) != l.end();
}

}  // namespace sctest
