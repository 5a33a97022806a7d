#include "core/ProgressKeys.h"

namespace game {
namespace keys {

std::string ownershipKey(int vehicleIndex) {
  return std::string(kOwnershipPrefix) + std::to_string(vehicleIndex);
}

bool isOwned(int vehicleIndex) {
  return sc::Prefs::getInt(ownershipKey(vehicleIndex), kOwnershipDefault) != 0;
}

void markOwned(int vehicleIndex) { sc::Prefs::setInt(ownershipKey(vehicleIndex), 1); }

}  // namespace keys

int toggleSwitch(const IntKey& key) {
  const int next = key.get() == 1 ? 0 : 1;
  key.set(next);
  return next;
}

}  // namespace game
