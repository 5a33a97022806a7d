#pragma once
// Progress through the ten robot-and-truck levels, kept apart from the missions' own unlock so
// that neither mode opens the other's levels: "robotunlocklevelno" holds the highest robot level
// the player may start (1 to 10; missing means only level 1). Levels open in order.
#include "core/GameCounts.h"
#include "core/ProgressKeys.h"

namespace game {

class RobotProgress {
public:
  static constexpr int kLevels = kRobotLevelCount;
  static constexpr IntKey robotunlocklevelno{"robotunlocklevelno", 1};

  // The highest robot level the player may start, 1 to 10. A stored value outside that range
  // (a hand-edited store) is stored back clamped, after one log line naming it.
  static int unlocked();
  // Robot level `level` is complete: the level after it opens (never beyond 10, never lower
  // than what is open already). A level outside 1 to 10 opens nothing.
  static void completed(int level);
};

}  // namespace game
