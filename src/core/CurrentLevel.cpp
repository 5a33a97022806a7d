#include "core/CurrentLevel.h"

#include "platform/store/Prefs.h"

namespace game {

int CurrentLevel::get(int missing) { return sc::Prefs::getInt(kKey, missing); }

void CurrentLevel::set(int level) { sc::Prefs::setInt(kKey, level); }

}  // namespace game
