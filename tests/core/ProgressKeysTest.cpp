/*
 * Checks the typed preference keys, and the helpers built on them, against the raw preference
 * store. The tests write through one side and read through the other, so a changed key name,
 * default or number format shows up as a mismatch. The expectations on defaults and on the first
 * toggle hold only while nothing has been stored under those keys.
 */
#include "core/ProgressKeys.h"
#include "core/StoredIndex.h"
#include "support/TestWorld.h"

#include <vector>

namespace {

using sctest::TestWorld;

class ProgressKeysTest : public TestWorld {};

struct DefaultCase {
  game::IntKey key;
  const char* name;
  int def;
};

TEST_F(ProgressKeysTest, every_reader_gets_its_documented_default_on_a_fresh_store) {
  // The first two rows share one stored name but not a default: with nothing stored, one reader
  // gives 1 and the other 0.
  const std::vector<DefaultCase> cases = {
      {game::keys::unlocklevelnoInResults, "unlocklevelno", 1},
      {game::keys::unlocklevelnoInSelection, "unlocklevelno", 0},
      {game::keys::LevelCompleted, "LevelCompleted", 1},
      {game::keys::TotalCash, "TotalCash", 200},
      {game::keys::Equiped, "Equiped", 0},
      {game::keys::Sound, "Sound", 1},
      {game::keys::Music, "Music", 1},
      {game::keys::rewardvideo, "rewardvideo", 0},
  };
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(c.key.name, c.name);
    EXPECT_EQ(c.key.get(), c.def) << c.name;
  }
  // A text key, so it has no place in the table of IntKey rows.
  EXPECT_EQ(game::keys::video_unlock.get(), "");
}

TEST_F(ProgressKeysTest, readers_of_one_key_share_the_stored_value) {
  game::keys::unlocklevelnoInSelection.set(7);
  EXPECT_EQ(game::keys::unlocklevelnoInResults.get(), 7);
  EXPECT_EQ(sc::Prefs::getInt("unlocklevelno"), 7);
  game::keys::video_unlock.set("false");
  EXPECT_EQ(sc::Prefs::getString("video_unlock"), "false");
}

TEST_F(ProgressKeysTest, the_ownership_key_appends_the_index_in_decimal) {
  EXPECT_EQ(game::keys::ownershipKey(0), "GunUnlcked0");
  EXPECT_EQ(game::keys::ownershipKey(12), "GunUnlcked12");
  EXPECT_FALSE(game::keys::isOwned(3));
  game::keys::markOwned(3);
  EXPECT_EQ(sc::Prefs::getInt("GunUnlcked3"), 1);
  sc::Prefs::setInt("GunUnlcked4", 7);  // any non-zero value counts as owned
  EXPECT_TRUE(game::keys::isOwned(4));
}

TEST_F(ProgressKeysTest, the_switch_toggle_goes_to_zero_from_missing_or_one_and_to_one_otherwise) {
  EXPECT_EQ(game::toggleSwitch(game::keys::Sound), 0);
  // The fallback of -1 differs from both toggle results, so reading 0 proves that the value was
  // really stored.
  EXPECT_EQ(sc::Prefs::getInt("Sound", -1), 0);
  EXPECT_EQ(game::toggleSwitch(game::keys::Sound), 1);
  EXPECT_EQ(sc::Prefs::getInt("Sound", -1), 1);
  for (int stored : {5, -1, 2}) {
    sc::Prefs::setInt("Music", stored);
    EXPECT_EQ(game::toggleSwitch(game::keys::Music), 1) << stored;
  }
}

TEST_F(ProgressKeysTest, a_stored_index_outside_its_array_answers_nothing_and_logs_one_line) {
  std::vector<int> list = {10, 20, 30};
  const game::StoredIndex::Where where{"Owner", "list", "Equiped", 0};
  ASSERT_NE(game::StoredIndex::entry(list, 2, where), nullptr);
  EXPECT_EQ(*game::StoredIndex::entry(list, 2, where), 30);
  EXPECT_TRUE(logLines().empty());
  // For three entries, 3 is the first index past the end and -1 the first below the start.
  for (int bad : {3, -1}) {
    EXPECT_EQ(game::StoredIndex::entry(list, bad, {"Owner", "list", "Equiped", bad}), nullptr);
    EXPECT_TRUE(logged("Owner: stored \"Equiped\" " + std::to_string(bad) +
                       " has no entry in list (3 entries); step skipped"));
  }
  // One line per bad lookup; the valid lookups above added none.
  EXPECT_EQ(logLines().size(), 2u);
  std::vector<int> empty;
  EXPECT_EQ(game::StoredIndex::entry(empty, 0, where), nullptr);
}

}  // namespace
