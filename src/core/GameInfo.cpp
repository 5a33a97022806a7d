#include "core/GameInfo.h"

namespace game {
const char* versionText() { return "0.1.0"; }
}  // namespace game
