/*
 * Checks the desktop preferences store, which is separate from the game's store but can sit in the
 * same folder under another file name. The first tests go through the static DesktopPrefs calls
 * and the installed store behind them; the later ones open SettingsStore objects directly to check
 * file separation, recovery from the good copy, and adoption of keys from the game's store. Those
 * that need files use the fixture's temporary folder, and reopening a store is how they show that
 * something reached the disk.
 */
#include "platform/services/Installed.h"
#include "platform/store/DesktopPrefs.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"
#include "support/Files.h"
#include "support/TestWorld.h"

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <variant>

namespace {
namespace fs = std::filesystem;
using sc::DesktopPrefs;
using sc::SettingsStore;
using sctest::namesIn;
using sctest::readText;
using sctest::writeText;

class DesktopPrefsTest : public sctest::TestWorld {
protected:
  DesktopPrefsTest() {
    // mkdtemp overwrites the trailing XXXXXX in this buffer and returns a pointer into it, so the
    // string must be writable and still alive when dir is assigned.
    std::string name = (fs::temp_directory_path() / "sirencity-desktop-XXXXXX").string();
    dir = ::mkdtemp(name.data());
  }
  ~DesktopPrefsTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(DesktopPrefsTest, calls_reach_the_installed_store_and_not_the_game_store) {
  // The store stays installed for the lifetime of this object, so it has to be a named local; a
  // temporary would be gone before the next line.
  sc::Installed<DesktopPrefs> installed(SettingsStore::inMemory());
  DesktopPrefs::setInt("music_volume", 40);
  DesktopPrefs::setString("ad_service", "none");
  EXPECT_EQ(DesktopPrefs::getInt("music_volume", 80), 40);
  EXPECT_EQ(DesktopPrefs::getInt("effects_volume", 80), 80);
  EXPECT_EQ(DesktopPrefs::getString("ad_service"), "none");
  EXPECT_TRUE(DesktopPrefs::hasKey("music_volume"));
  EXPECT_FALSE(DesktopPrefs::hasKey("effects_volume"));
  EXPECT_FALSE(sc::Prefs::hasKey("music_volume"));
  EXPECT_NE(&DesktopPrefs::store(), &sc::Prefs::store());
  // A text where an integer is asked for reads as the default, as the game's keys do.
  EXPECT_EQ(DesktopPrefs::getInt("ad_service", 7), 7);
}

TEST_F(DesktopPrefsTest, without_an_installed_store_an_in_memory_one_answers) {
  // Installing null stands for no store at all; calls must still work, and a value written must be
  // readable afterwards.
  sc::Installed<DesktopPrefs> none(nullptr);
  DesktopPrefs::setInt("vsync", 0);
  EXPECT_EQ(DesktopPrefs::getInt("vsync", 1), 0);
  EXPECT_TRUE(DesktopPrefs::store().file().empty());
}

// With --data-dir both stores share one folder: two files, each with its own good copy, and a
// damaged preferences file costs the game's progress nothing.
TEST_F(DesktopPrefsTest, shares_a_folder_with_the_game_store_in_a_file_of_its_own) {
  {
    // Both stores live in an inner scope, so the files examined and damaged below are no longer
    // held by an open store.
    auto game = SettingsStore::open(dir);
    auto desk = SettingsStore::open(dir, DesktopPrefs::kFileName);
    game->setInt("TotalCash", 900);
    desk->setInt("window_fullscreen", 1);
    EXPECT_EQ(desk->file(), dir / DesktopPrefs::kFileName);
  }
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"preferences.json", "preferences.json.good",
                                                    "settings.json", "settings.json.good"}));
  // Each key must be in its own file and absent from the other, which shows that the two stores do
  // not write each other's values.
  EXPECT_EQ(readText(dir / "settings.json").find("window_fullscreen"), std::string::npos);
  EXPECT_EQ(readText(dir / "preferences.json").find("TotalCash"), std::string::npos);

  // JSON cut off before its value, as after an interrupted write; the .good copy beside it still
  // holds 1.
  writeText(dir / DesktopPrefs::kFileName, "{\"window_fullscreen\": ");
  auto desk = SettingsStore::open(dir, DesktopPrefs::kFileName);
  auto game = SettingsStore::open(dir);
  EXPECT_EQ(desk->getInt("window_fullscreen"), 1) << "recovered from its good copy";
  EXPECT_EQ(game->getInt("TotalCash"), 900);
  const std::string prefix = "store: " + (dir / DesktopPrefs::kFileName).string() + " is corrupt";
  // rfind with position 0 matches a line that starts with the prefix. Exactly one such line is
  // expected: the damage is reported once, and opening the game's store adds none for this file.
  EXPECT_EQ(std::count_if(logLines().begin(), logLines().end(),
                          [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }),
            1);
}

// A key moving out of the game's store is read there once: copied with its type when the new
// store has none, never over a value the new store already holds, and left where it was.
TEST_F(DesktopPrefsTest, adopting_keys_copies_only_what_the_new_store_lacks) {
  using Value = std::optional<sc::SettingValue>;  // nullopt: the key is absent
  // Each row gives the key's value in the old store, in the new store, and in the new store
  // afterwards. In new_value_wins, old 1 meets current 0 and 0 must stay, so a stored zero counts
  // as present.
  struct Case {
    const char* name;
    Value old, current, expected;
    bool copied;
  };
  const Case cases[] = {
      {"int_moves", 1, std::nullopt, 1, true},
      {"text_moves", std::string("none"), std::nullopt, std::string("none"), true},
      {"zero_moves_too", 0, std::nullopt, 0, true},
      {"new_value_wins", 1, 0, 0, false},
      {"new_value_of_other_type_wins", 1, std::string("x"), std::string("x"), false},
      {"nothing_anywhere", std::nullopt, std::nullopt, std::nullopt, false},
      {"only_new", std::nullopt, 1, 1, false},
  };
  // An absent value writes nothing, so the key stays missing rather than becoming zero or an empty
  // text.
  auto put = [](SettingsStore& s, const Value& v) {
    if (!v) return;
    if (const auto* i = std::get_if<std::int32_t>(&*v))
      s.setInt("k", *i);
    else
      s.setString("k", std::get<std::string>(*v));
  };
  // Looks through entries instead of calling getInt or getString, because those give a default for
  // a missing key or another type and would hide the difference.
  auto get = [](const SettingsStore& s) -> Value {
    for (const auto& e : s.entries())
      if (e.key == "k") return e.value;
    return std::nullopt;
  };
  for (const Case& c : cases) {
    auto from = SettingsStore::inMemory();
    auto to = SettingsStore::inMemory();
    put(*from, c.old);
    put(*to, c.current);
    from->setInt("Sound", 0);  // a key nobody asked to move
    const auto copied = to->adoptMissing(*from, {"k"});
    // The returned list holds the keys copied, so it has one element when "k" moved and none when
    // it was absent or already there.
    EXPECT_EQ(copied.size(), c.copied ? 1u : 0u) << c.name;
    EXPECT_EQ(get(*to), c.expected) << c.name;
    EXPECT_EQ(get(*from), c.old) << c.name << ": the old place keeps its value";
    EXPECT_FALSE(to->hasKey("Sound")) << c.name;
  }
}

TEST_F(DesktopPrefsTest, adopted_keys_are_saved_at_once) {
  auto from = SettingsStore::open(dir);
  from->setString("ad_service", "none");
  {
    auto to = SettingsStore::open(dir, DesktopPrefs::kFileName);
    // The second key is missing from the source, so adopting it must not create it with a default.
    to->adoptMissing(*from, {"ad_service", "window_fullscreen"});
  }
  // No set call was made on the adopting store, so a value found here was written by adoptMissing
  // itself.
  auto again = SettingsStore::open(dir, DesktopPrefs::kFileName);
  EXPECT_EQ(again->getString("ad_service"), "none");
  EXPECT_FALSE(again->hasKey("window_fullscreen"));
}

}  // namespace
