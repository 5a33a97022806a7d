#pragma once
// The mission or robot level being played or last chosen: the stored "levelno" (the level
// selection stores 1 to kMissionCount, the robot levels 1 to kRobotLevelCount). Every call reads
// or writes the store at once and nothing is kept here: the game's rules read the key at their
// own hooks (a reader that keeps the value it read on its first frame keeps it in its own field).
// It also builds the stored-index checks of the per-level arrays, whose log lines name this key.
#include "core/SaturatedSum.h"
#include "core/StoredIndex.h"

#include <string_view>
#include <vector>

namespace game {

class CurrentLevel {
public:
  static constexpr std::string_view kKey = "levelno";
  // What a missing key (or a stored text) reads as: 0 for every reader but one.
  static constexpr int kMissing = 0;
  // The director's first-frame level index alone reads a missing key as mission 1, so a fresh
  // store dresses mission 1's level objects.
  static constexpr int kMissingForLevelIndex = 1;

  // The stored level, read now; `missing` when the key is missing or holds a text.
  static int get(int missing = kMissing);
  static void set(int level);

  // Entry (level - 1) of a per-level array for the level stored now, or nullptr after the line
  // `Owner: stored "levelno" 16 has no entry in Array (15 entries); step skipped`.
  template <class T>
  static T* entry(std::vector<T>& list, std::string_view owner, std::string_view array,
                  int missing = kMissing) {
    return entryFor(list, get(missing), owner, array);
  }
  // The same for a level read earlier (the value a reader took at its own hook).
  template <class T>
  static T* entryFor(std::vector<T>& list, int stored, std::string_view owner,
                     std::string_view array) {
    return StoredIndex::entry(list, saturatedSum(stored, -1), where(owner, array, stored));
  }
  // What the stored-index line names for this key and a value read from it.
  static StoredIndex::Where where(std::string_view owner, std::string_view array, int stored) {
    return {owner, array, kKey, stored};
  }
};

}  // namespace game
