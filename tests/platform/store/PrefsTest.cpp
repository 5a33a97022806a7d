/*
 * Checks the static Prefs calls and how the store behind them is swapped. The base world supplies
 * an installed store; tests replace it for an inner scope and confirm that the previous one
 * answers again afterwards.
 */
#include "platform/services/Installed.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"
#include "support/TestWorld.h"

#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using sc::Prefs;

using PrefsTest = sctest::TestWorld;

TEST_F(PrefsTest, calls_reach_the_installed_store) {
  Prefs::setInt("levelno", 3);
  Prefs::setString("video_unlock", "false");
  EXPECT_EQ(store().getInt("levelno"), 3);
  EXPECT_EQ(store().getString("video_unlock"), "false");
  EXPECT_EQ(&Prefs::store(), &store());

  EXPECT_EQ(Prefs::getInt("levelno"), 3);
  EXPECT_EQ(Prefs::getInt("TotalCash", 200), 200);
  // The read with default 200 just before must not have stored it, so this one gives 0.
  EXPECT_EQ(Prefs::getInt("TotalCash"), 0);
  EXPECT_EQ(Prefs::getString("missing"), "");
  EXPECT_TRUE(Prefs::hasKey("video_unlock"));
  EXPECT_FALSE(Prefs::hasKey("TotalCash"));
}

TEST_F(PrefsTest, a_scoped_store_starts_empty_and_puts_back_the_one_before) {
  Prefs::setInt("Equiped", 2);
  {
    sctest::ScopedPrefs inner;
    EXPECT_FALSE(Prefs::hasKey("Equiped"));
    Prefs::setInt("Equiped", 5);
  }
  EXPECT_EQ(Prefs::getInt("Equiped"), 2);
}

TEST_F(PrefsTest, without_an_installed_store_an_in_memory_one_answers) {
  {
    // The fallback is a store of its own: the write below must not leak into the world's store,
    // which is checked after the scope.
    sc::Installed<Prefs> none(nullptr);
    Prefs::setInt("Sound", 0);
    EXPECT_EQ(Prefs::getInt("Sound", 1), 0);
    EXPECT_TRUE(Prefs::store().file().empty());
    EXPECT_NE(&Prefs::store(), &store());
  }
  EXPECT_EQ(&Prefs::store(), &store());
  EXPECT_FALSE(Prefs::hasKey("Sound"));
}

TEST_F(PrefsTest, writes_through_a_file_store_outlive_it) {
  std::string name = (fs::temp_directory_path() / "sirencity-prefs-XXXXXX").string();
  const fs::path dir = ::mkdtemp(name.data());
  {
    // Leaving the scope ends this store, so the value read further down comes from the file.
    sc::Installed<Prefs> onDisk(sc::SettingsStore::open(dir));
    Prefs::setInt("unlocklevelno", 6);
  }
  EXPECT_EQ(&Prefs::store(), &store());
  EXPECT_EQ(sc::SettingsStore::open(dir)->getInt("unlocklevelno"), 6);
  fs::remove_all(dir);
}

}  // namespace
