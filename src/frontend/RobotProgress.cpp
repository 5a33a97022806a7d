/*
 * Reads and raises the robot unlock, repairing an out-of-range value on the way.
 */
#include "frontend/RobotProgress.h"

#include "platform/services/Log.h"

#include <algorithm>
#include <string>

namespace game {

int RobotProgress::unlocked() {
  const int stored = robotunlocklevelno.get();
  const int kept = std::clamp(stored, 1, kLevels);
  if (kept != stored) {
    sc::log("RobotProgress: stored \"" + std::string(robotunlocklevelno.name) + "\" " +
            std::to_string(stored) + " is outside 1 to " + std::to_string(kLevels) + "; kept as " +
            std::to_string(kept));
    // Writing the repair back means the next read finds a valid value and does not log again.
    robotunlocklevelno.set(kept);
  }
  return kept;
}

void RobotProgress::completed(int level) {
  if (level < 1 || level > kLevels) return;
  const int next = std::min(level + 1, kLevels);
  // Replaying level 4 with 7 open gives 5, which is not higher, so nothing is written.
  if (next > unlocked()) robotunlocklevelno.set(next);
}

}  // namespace game
