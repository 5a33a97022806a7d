// Stored values at the 32-bit limits, as a hand-edited store may hold them, through the mission
// director and the results flow: sums stop at the limit and out-of-range levels skip their steps.
#include "MissionRig.h"
#include "platform/store/Prefs.h"

#include <climits>

namespace {

struct Extreme {
  const char* name;
  int levelno, cash, completed, unlock;
  int cashAfter, completedAfter, unlockAfter;
  const char* skipped;  // the director's line for the level array; nullptr: none
};
void PrintTo(const Extreme& e, std::ostream* os) { *os << e.name; }

class ExtremeStore : public mtest::MissionRig, public ::testing::WithParamInterface<Extreme> {};

TEST_P(ExtremeStore, completing_a_mission_never_wraps_a_stored_value) {
  const Extreme& e = GetParam();
  sc::Prefs::setInt("TotalCash", e.cash);
  sc::Prefs::setInt("LevelCompleted", e.completed);
  sc::Prefs::setInt("unlocklevelno", e.unlock);
  build(e.levelno);
  begin();
  director->PointsIncrement();
  director->call("GameComplete");  // pays 500
  results->GameComplete();         // and the results flow pays 500 more
  EXPECT_EQ(sc::Prefs::getInt("TotalCash"), e.cashAfter);
  EXPECT_EQ(sc::Prefs::getInt("LevelCompleted"), e.completedAfter);
  EXPECT_EQ(sc::Prefs::getInt("unlocklevelno"), e.unlockAfter);
  if (e.skipped) {
    EXPECT_TRUE(logged(e.skipped)) << e.skipped;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AtTheLimits, ExtremeStore,
    ::testing::Values(
        Extreme{"cash_at_the_top", 3, INT_MAX, 3, 3, INT_MAX, 4, 4, nullptr},
        Extreme{"cash_just_below_the_top", 3, INT_MAX - 600, 1, 1, INT_MAX, 1, 1, nullptr},
        Extreme{"everything_at_the_top", INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX,
                INT_MAX,
                "GameManager: stored \"levelno\" 2147483647 has no entry in Levels (15 entries); "
                "step skipped"},
        Extreme{"level_and_cash_at_the_bottom", INT_MIN, INT_MIN, 1, 1, INT_MIN + 1000, 1, 1,
                "GameManager: stored \"levelno\" -2147483648 has no entry in Levels (15 entries); "
                "step skipped"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
