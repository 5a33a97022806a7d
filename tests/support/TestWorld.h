#pragma once
// A small world for tests: a fresh World, a quiet log that is cleared per test, and helpers to
// run frames on the virtual clock.
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sctest {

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

  sc::World world;
};

}  // namespace sctest
