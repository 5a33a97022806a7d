/*
 * Checks how the highest open robot level is read from the store, mended when it is out of range,
 * and raised when a level is completed. Each case fills the store or leaves the key missing, makes
 * one call, and compares the result with what the store and the log then hold. Reading is not free
 * of effects: a number outside 1 to 10 is written back in range and logged.
 */
#include "frontend/RobotProgress.h"
#include "platform/store/Prefs.h"
#include "support/TestWorld.h"

#include <optional>

namespace {

using game::RobotProgress;

class RobotProgressTest : public sctest::TestWorld {};

// One stored number with what a read returns, what the store holds afterwards and whether the read
// logs a line.
struct StoredCase {
  const char* name;
  std::optional<int> stored;
  int open;
  std::optional<int> storedAfter;  // nullopt: the key is still missing
  bool logs;
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class StoredUnlock : public RobotProgressTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredUnlock, reads_the_highest_open_robot_level_and_keeps_it_between_1_and_10) {
  const StoredCase& c = GetParam();
  if (c.stored) sc::Prefs::setInt("robotunlocklevelno", *c.stored);
  // This read has to come before the checks on the store and the log, because it is the read that
  // mends the number.
  EXPECT_EQ(RobotProgress::unlocked(), c.open);
  if (c.storedAfter)
    EXPECT_EQ(sc::Prefs::getInt("robotunlocklevelno", -99), *c.storedAfter);
  else
    EXPECT_FALSE(sc::Prefs::hasKey("robotunlocklevelno"));
  // For a missing key the 0 only fills in the text, and the line must then not be logged.
  const std::string line = "RobotProgress: stored \"robotunlocklevelno\" " +
                           std::to_string(c.stored.value_or(0)) + " is outside 1 to 10; kept as " +
                           std::to_string(c.open);
  EXPECT_EQ(logged(line), c.logs);
  // Counting all lines also catches a second line or one with different wording.
  EXPECT_EQ(logLines().size(), c.logs ? 1u : 0u);
}

// A stored 11 reads as 10, is written back as 10 and logs one line, while 10 itself is left alone
// without a line. The missing key reads as 1 but stays missing.
INSTANTIATE_TEST_SUITE_P(
    Store, StoredUnlock,
    ::testing::Values(StoredCase{"missing_opens_level_1_and_writes_nothing", std::nullopt, 1,
                                 std::nullopt, false},
                      StoredCase{"one", 1, 1, 1, false}, StoredCase{"six", 6, 6, 6, false},
                      StoredCase{"ten", 10, 10, 10, false},
                      StoredCase{"zero_is_kept_as_1", 0, 1, 1, true},
                      StoredCase{"negative_is_kept_as_1", -4, 1, 1, true},
                      StoredCase{"eleven_is_kept_as_10", 11, 10, 10, true},
                      StoredCase{"far_above_is_kept_as_10", 2147483647, 10, 10, true}),
    [](const auto& p) { return std::string(p.param.name); });

// The store before, the level that is completed and the highest open level afterwards.
struct CompletionCase {
  const char* name;
  std::optional<int> stored;
  int level;
  int openAfter;
  friend void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }
};

class Completion : public RobotProgressTest,
                   public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(Completion, completing_a_robot_level_opens_the_one_after_it_and_never_closes_one) {
  const CompletionCase& c = GetParam();
  if (c.stored) sc::Prefs::setInt("robotunlocklevelno", *c.stored);
  RobotProgress::completed(c.level);
  EXPECT_EQ(RobotProgress::unlocked(), c.openAfter);
  // The default -99 coming back means the key was never written.
  EXPECT_EQ(sc::Prefs::getInt("unlocklevelno", -99), -99) << "the missions' unlock is not ours";
}

// Completing 4 with 4 open gives 5, while completing 3 with 7 open keeps 7. A stored 40 counts as
// 10, and completing 3 does not lower it. Levels 0 and 11 lie outside the range and leave the 2 as
// it is.
INSTANTIATE_TEST_SUITE_P(
    Levels, Completion,
    ::testing::Values(CompletionCase{"first_level_on_a_fresh_store_opens_2", std::nullopt, 1, 2},
                      CompletionCase{"highest_open_level_opens_the_next", 4, 4, 5},
                      CompletionCase{"an_earlier_level_keeps_what_is_open", 7, 3, 7},
                      CompletionCase{"level_9_opens_10", 9, 9, 10},
                      CompletionCase{"level_10_stays_at_10", 10, 10, 10},
                      CompletionCase{"a_level_above_10_opens_nothing", 2, 11, 2},
                      CompletionCase{"level_0_opens_nothing", 2, 0, 2},
                      CompletionCase{"a_bad_stored_value_is_mended_first", 40, 3, 10}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
