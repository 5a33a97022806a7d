#pragma once
// Every settings-store key the game uses, with the default each reader passes for a missing key.
// This is the one place that says which default a reader uses: readers of the same key differ
// ("unlocklevelno" reads 1 in the results flow and 0 in the level selection), so a key that two
// readers read differently has one constant per reader. The level being played, "levelno", has
// its own facade (core/CurrentLevel.h). Keys are exact and case-sensitive; values are written one
// at a time, at once, by the operation that changes them.
#include "platform/store/Prefs.h"

#include <string>
#include <string_view>

namespace game {

// An integer key and the value one reader takes for a missing key.
struct IntKey {
  std::string_view name;
  int def = 0;

  int get() const { return sc::Prefs::getInt(name, def); }
  void set(int value) const { sc::Prefs::setInt(name, value); }
};

// A text key; a missing key reads as the empty text.
struct TextKey {
  std::string_view name;

  std::string get() const { return sc::Prefs::getString(name); }
  void set(std::string_view value) const { sc::Prefs::setString(name, value); }
};

namespace keys {

// The highest mission the player may start. The results flow reads it with 1; the level
// selection reads 0 and writes 1 first when the key is missing.
inline constexpr IntKey unlocklevelnoInResults{"unlocklevelno", 1};
inline constexpr IntKey unlocklevelnoInSelection{"unlocklevelno", 0};
// Completed missions as the director's own completion counts them.
inline constexpr IntKey LevelCompleted{"LevelCompleted", 1};
// The player's cash; a new player has 200.
inline constexpr IntKey TotalCash{"TotalCash", 200};
// Index of the equipped vehicle into every per-vehicle array of the gameplay scene.
inline constexpr IntKey Equiped{"Equiped", 0};
// Sound-effects and music switches: 1 on, 0 off.
inline constexpr IntKey Sound{"Sound", 1};
inline constexpr IntKey Music{"Music", 1};
// 1 once the garage's watch-video button has been used; never cleared.
inline constexpr IntKey rewardvideo{"rewardvideo", 0};
// Written only (no behaviour reads them): the rating prompt's "yes", the director's "now".
inline constexpr IntKey like{"like", 0};
inline constexpr IntKey Rated{"Rated", 0};
// Written "false" each time the level selection starts; nothing reads it.
inline constexpr TextKey video_unlock{"video_unlock"};

// Ownership of a vehicle: "GunUnlcked" followed by the index in decimal, no separator or
// leading zeros ("GunUnlcked12"). Read with 0; any non-zero value counts as owned.
inline constexpr std::string_view kOwnershipPrefix = "GunUnlcked";
inline constexpr int kOwnershipDefault = 0;
std::string ownershipKey(int vehicleIndex);
bool isOwned(int vehicleIndex);
// Stores 1 under the vehicle's ownership key.
void markOwned(int vehicleIndex);

}  // namespace keys

// The "Sound" and "Music" toggle: reads with the key's default (1 for both), stores 0 if it read 1
// and 1 otherwise, so a missing key toggles to 0 and any stored value other than 1 toggles to 1.
// Returns the value stored.
int toggleSwitch(const IntKey& key);

}  // namespace game
