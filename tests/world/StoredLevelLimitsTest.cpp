// A robot level stored at the 32-bit limits, as a hand-edited store may hold it: the level manager
// skips the level entry with its one line (no overflow turning it into an index) or plays the last.
#include "RobotLevelRig.h"
#include "platform/store/Prefs.h"

#include <gmock/gmock.h>

#include <climits>

namespace wtest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

using StoredLevelLimits = RobotLevelRig;

TEST_F(StoredLevelLimits, a_robot_level_at_either_limit_is_skipped_or_played_as_the_last) {
  struct Case {
    int stored;
    int storedAfter;
    const char* skipped;  // nullptr: the level entry is activated
  } cases[] = {
      {INT_MIN, INT_MIN, "LevelManager: stored \"levelno\" -2147483648 has no entry in levels"},
      {INT_MIN + 1, INT_MIN + 1,
       "LevelManager: stored \"levelno\" -2147483647 has no entry in levels"},
      {INT_MAX, 10, nullptr},
  };
  for (const Case& c : cases) {
    sc::Log::clear();
    sc::Prefs::setInt("levelno", c.stored);
    build(0);
    frames(1);
    EXPECT_EQ(sc::Prefs::getInt("levelno"), c.storedAfter) << c.stored;
    if (c.skipped)
      EXPECT_THAT(logLines(), Contains(HasSubstr(c.skipped))) << c.stored;
    else
      EXPECT_THAT(logLines(), ::testing::Not(Contains(HasSubstr("has no entry in levels"))))
          << c.stored;
  }
}

}  // namespace
}  // namespace wtest
