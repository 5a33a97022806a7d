#pragma once
// A fingerprint of where a run ended: the settings store, every object (its name, active flag,
// its components' enabled flags and its local pose) and the clock. Two runs of the same input
// end with the same hash, so autoplays, replays and scenarios print it to show that they do.
// Floats are quantised first (positions to 1/1024 m, rotations and scales to 1/65536), with -0
// and 0 alike and a rotation and its negated quaternion alike, so the hash is a fact about the
// state rather than about how its floats round when printed.
#include "platform/scene/World.h"
#include "platform/store/SettingsStore.h"

#include <cstdint>
#include <string>

namespace app {

class StateHash {
public:
  // FNV-1a, 64 bits, over a canonical byte stream.
  static std::uint64_t of(sc::World& world, const sc::SettingsStore& store);
  // Sixteen lower-case hex digits, as the autoplay's "hash" line and the scenario's "hash" carry.
  static std::string text(std::uint64_t hash);
  // The inverse of text(); false for anything that is not sixteen hex digits.
  static bool parse(const std::string& text, std::uint64_t& out);

  // The quantised value a float contributes (exposed for the tests).
  static std::int64_t quantise(double value, double steps);
};

}  // namespace app
