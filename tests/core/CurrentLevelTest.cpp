/*
 * Checks how the stored "levelno" is read and turned into an entry of a per-level array. A
 * parameterised test puts nothing, a number or a text in the store, then compares the value read,
 * the entry found and the exact log lines. Two single tests show that a read goes to the store
 * each time, and that entryFor works from the level it is handed instead.
 */
#include "core/CurrentLevel.h"
#include "platform/store/Prefs.h"
#include "support/TestWorld.h"

#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using game::CurrentLevel;
using sctest::TestWorld;

class CurrentLevelTest : public TestWorld {};

// What "levelno" holds before the read: nothing, a number, or a text.
using Stored = std::variant<std::monostate, int, std::string>;

struct ReadCase {
  const char* what;
  Stored stored;
  int missing;               // the reader's default
  int read;                  // what get(missing) answers
  std::optional<int> entry;  // the array entry entry() finds, none when the check skips
  friend void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.what << " (missing reads " << c.missing << ")";
  }
};

class CurrentLevelReadTest : public CurrentLevelTest,
                             public ::testing::WithParamInterface<ReadCase> {};

// A three-entry per-level array: entry k is level k + 1.
TEST_P(CurrentLevelReadTest, reads_the_stored_value_with_the_readers_default_and_checks_the_index) {
  const ReadCase& c = GetParam();
  // With nothing stored, neither line writes, so the key stays absent for the check at the end.
  if (const int* n = std::get_if<int>(&c.stored)) sc::Prefs::setInt("levelno", *n);
  if (const auto* s = std::get_if<std::string>(&c.stored)) sc::Prefs::setString("levelno", *s);

  EXPECT_EQ(CurrentLevel::get(c.missing), c.read);
  std::vector<int> levels = {10, 20, 30};
  // Levels count from 1, so level 3 finds index 2, the 30; levels 0, 4 and -4 find nothing and
  // must give null.
  const int* found = CurrentLevel::entry(levels, "Owner", "levels", c.missing);
  // A text where a number belongs is read as the default, and the store says so once.
  std::vector<std::string> expected;
  // Expected once although get() and entry() both read the text. It comes before any skip line,
  // because get() has already run.
  if (std::holds_alternative<std::string>(c.stored))
    expected.push_back("store: \"levelno\" holds a text, not an integer; read as " +
                       std::to_string(c.missing));
  if (c.entry) {
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, *c.entry);
    EXPECT_EQ(logLines(), expected);
  } else {
    EXPECT_EQ(found, nullptr);
    // The line names the level as read, not the raw text: "3" stored as a text with default 0 is
    // reported as 0.
    expected.push_back("Owner: stored \"levelno\" " + std::to_string(c.read) +
                       " has no entry in levels (3 entries); step skipped");
    EXPECT_EQ(logLines(), expected);
  }
  EXPECT_FALSE(std::holds_alternative<std::monostate>(c.stored) && sc::Prefs::hasKey("levelno"))
      << "reading never writes the key";
}

// The two defaults part ways only when no number is stored: kMissing reads 0, which has no entry,
// while kMissingForLevelIndex reads 1 and finds the first entry, 10.
INSTANTIATE_TEST_SUITE_P(
    Values, CurrentLevelReadTest,
    ::testing::Values(
        ReadCase{"missing", {}, CurrentLevel::kMissing, 0, std::nullopt},
        ReadCase{"missing", {}, CurrentLevel::kMissingForLevelIndex, 1, 10},
        ReadCase{"first", 1, CurrentLevel::kMissing, 1, 10},
        ReadCase{"first", 1, CurrentLevel::kMissingForLevelIndex, 1, 10},
        ReadCase{"last", 3, CurrentLevel::kMissing, 3, 30},
        ReadCase{"last", 3, CurrentLevel::kMissingForLevelIndex, 3, 30},
        ReadCase{"past the end", 4, CurrentLevel::kMissing, 4, std::nullopt},
        ReadCase{"past the end", 4, CurrentLevel::kMissingForLevelIndex, 4, std::nullopt},
        ReadCase{"zero", 0, CurrentLevel::kMissingForLevelIndex, 0, std::nullopt},
        ReadCase{"negative", -4, CurrentLevel::kMissing, -4, std::nullopt},
        ReadCase{"a text", std::string("3"), CurrentLevel::kMissing, 0, std::nullopt},
        ReadCase{"a text", std::string("3"), CurrentLevel::kMissingForLevelIndex, 1, 10}),
    [](const ::testing::TestParamInfo<ReadCase>& p) {
      // The default is part of the name because several cases share the same text, and gtest needs
      // unique names. It also accepts no spaces, hence the underscores.
      std::string name =
          std::string(p.param.what) + "_missing_reads_" + std::to_string(p.param.missing);
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(CurrentLevelTest, every_call_reads_the_store_afresh) {
  CurrentLevel::set(2);
  EXPECT_EQ(sc::Prefs::getInt("levelno", -1), 2);
  EXPECT_EQ(CurrentLevel::get(), 2);
  store().setInt("levelno", 7);  // written behind the facade's back
  EXPECT_EQ(CurrentLevel::get(), 7);
  // Eight entries, so that level 7 is in range and lands on index 6.
  std::vector<int> levels(8, 0);
  levels[6] = 70;
  ASSERT_NE(CurrentLevel::entry(levels, "Owner", "levels"), nullptr);
  EXPECT_EQ(*CurrentLevel::entry(levels, "Owner", "levels"), 70);
}

TEST_F(CurrentLevelTest, an_entry_for_a_level_read_earlier_ignores_the_store_now) {
  CurrentLevel::set(1);
  std::vector<int> levels = {10, 20, 30};
  // The store holds 1, which would give 10; the 30 shows that the level passed in decides.
  ASSERT_NE(CurrentLevel::entryFor(levels, 3, "Owner", "levels"), nullptr);
  EXPECT_EQ(*CurrentLevel::entryFor(levels, 3, "Owner", "levels"), 30);
  // The log line carries the level passed in, 16, not the 1 in the store.
  EXPECT_EQ(CurrentLevel::entryFor(levels, 16, "GameManager", "Levels"), nullptr);
  EXPECT_TRUE(
      logged("GameManager: stored \"levelno\" 16 has no entry in Levels (3 entries); "
             "step skipped"));
}

}  // namespace
