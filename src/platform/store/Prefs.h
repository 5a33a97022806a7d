#pragma once
// The settings store as the game reaches it (progress, cash, the two switches): process-wide
// calls on the store the session installs (see StoreSlot).
#include "platform/store/StoreSlot.h"

namespace sc {

class Prefs : public StoreSlot<Prefs> {};

}  // namespace sc
