// How the store treats what it finds in its folder: files that are not its own kind, the temp
// files of killed saves, the last good copy, the file's mode and a link in its place.
#include "platform/services/Installed.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Prefs.h"
#include "platform/store/SettingsStore.h"
#include "support/Files.h"
#include "support/TestWorld.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

namespace {
namespace fs = std::filesystem;
using sc::SettingsStore;
using sctest::deadPid;
using sctest::namesIn;
using sctest::readText;
using sctest::writeText;

void age(const fs::path& p, std::chrono::seconds by) {
  fs::last_write_time(p, fs::file_time_type::clock::now() - by);
}

class StoreFiles : public sctest::TestWorld {
protected:
  StoreFiles() {
    std::string name = (fs::temp_directory_path() / "sirencity-storefiles-XXXXXX").string();
    dir = ::mkdtemp(name.data());
  }
  ~StoreFiles() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  fs::path file() const { return dir / SettingsStore::kFileName; }
  fs::path good() const { return dir / (std::string(SettingsStore::kFileName) + ".good"); }
  std::vector<std::string> storeLines() const {
    std::vector<std::string> out;
    for (const auto& l : logLines())
      if (l.rfind("store: ", 0) == 0) out.push_back(l);
    return out;
  }
  // Names in the folder that start with prefix.
  std::vector<std::string> named(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& n : namesIn(dir))
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
  }
  fs::path dir;
};

// --- what stands where settings.json should be ------------------------------------------------

struct Hostile {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* reason;
};
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class HostileFile : public StoreFiles,
                    public ::testing::WithParamInterface<std::tuple<Hostile, bool>> {};

TEST_P(HostileFile, is_moved_aside_as_unreadable_without_hanging_or_reading_it_all) {
  const auto& [h, withGoodCopy] = GetParam();
  if (withGoodCopy) writeText(good(), R"({"TotalCash": 4200, "levelno": 7})");
  h.make(file());

  auto s = SettingsStore::open(dir);  // a FIFO would block here, /dev/zero would never end
  if (withGoodCopy) {
    EXPECT_EQ(s->getInt("TotalCash"), 4200);
    EXPECT_EQ(s->getInt("levelno"), 7);
  } else {
    EXPECT_TRUE(s->entries().empty());
  }
  const auto aside = named("settings.json.unreadable-");
  ASSERT_EQ(aside.size(), 1u);
  const auto lines = storeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(file().string() + " cannot be read (" + h.reason), std::string::npos)
      << lines[0];
  EXPECT_NE(
      lines[0].find(withGoodCopy ? "started from the last good copy" : "started from defaults"),
      std::string::npos)
      << lines[0];

  // What stood there is kept as it was, and the store saves to a regular file again.
  struct stat st {};
  ASSERT_EQ(::lstat((dir / aside[0]).c_str(), &st), 0);
  s->setInt("Sound", 0);
  auto reopened = SettingsStore::open(dir);
  EXPECT_EQ(reopened->getInt("Sound", 1), 0);
  EXPECT_EQ(reopened->getInt("TotalCash", 200), withGoodCopy ? 4200 : 200);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, HostileFile,
    ::testing::Combine(
        ::testing::Values(
            Hostile{"a_fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                    "not a regular file"},
            Hostile{"a_link_to_dev_zero",
                    [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
                    "not a regular file"},
            Hostile{"a_folder", [](const fs::path& f) { fs::create_directory(f); },
                    "not a regular file"},
            Hostile{"a_valid_but_huge_file",
                    [](const fs::path& f) {
                      std::string text = "{\"pad\": \"" + std::string(3u << 20, 'x') + "\"}";
                      writeText(f, text);
                    },
                    "larger than"}),
        ::testing::Bool()),
    [](const auto& p) {
      return std::string(std::get<0>(p.param).name) +
             (std::get<1>(p.param) ? "_with_a_good_copy" : "_alone");
    });

// --- the last good copy ---------------------------------------------------------------------

TEST_F(StoreFiles, every_successful_save_leaves_the_same_text_as_the_good_copy) {
  auto s = SettingsStore::open(dir);
  s->setInt("TotalCash", 900);
  s->setString("name", "Ada");
  EXPECT_EQ(readText(good()), readText(file()));
  EXPECT_NE(readText(good()).find("\"TotalCash\": 900"), std::string::npos);
}

struct Damage {
  const char* name;
  std::string mainText;
  std::string goodText;  // "" : no good copy
  bool recovers;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedStore : public StoreFiles, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStore, starts_from_the_good_copy_when_it_is_sound_else_from_defaults) {
  const Damage& d = GetParam();
  writeText(file(), d.mainText);
  if (!d.goodText.empty()) writeText(good(), d.goodText);

  auto s = SettingsStore::open(dir);
  const auto lines = storeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("is corrupt"), std::string::npos) << lines[0];
  ASSERT_EQ(named("settings.json.corrupt-").size(), 1u);
  EXPECT_EQ(readText(dir / named("settings.json.corrupt-")[0]), d.mainText);
  if (d.recovers) {
    EXPECT_EQ(s->getInt("TotalCash"), 5000);
    EXPECT_EQ(s->getInt("levelno"), 9);
    EXPECT_NE(lines[0].find("started from the last good copy " + good().string()),
              std::string::npos)
        << lines[0];
    // Put back in place, so a start that saves nothing still finds the progress.
    EXPECT_EQ(SettingsStore::open(dir)->getInt("TotalCash"), 5000);
  } else {
    EXPECT_TRUE(s->entries().empty());
    EXPECT_NE(lines[0].find("started from defaults"), std::string::npos) << lines[0];
    if (!d.goodText.empty()) {
      // The damaged copy is kept too, not overwritten by the next save.
      ASSERT_EQ(named("settings.json.good.corrupt-").size(), 1u);
      EXPECT_EQ(readText(dir / named("settings.json.good.corrupt-")[0]), d.goodText);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachPair, DamagedStore,
    ::testing::Values(Damage{"cut_short_with_a_good_copy", R"({"TotalCash": 50)",
                             R"({"TotalCash": 5000, "levelno": 9})", true},
                      Damage{"wrong_shape_with_a_good_copy", R"([5000])",
                             R"({"TotalCash": 5000, "levelno": 9})", true},
                      Damage{"cut_short_without_a_good_copy", R"({"TotalCash": 50)", "", false},
                      Damage{"both_damaged", R"({"TotalCash": 50)", R"({"TotalCash": 50)", false},
                      Damage{"good_copy_of_the_wrong_shape", R"({"TotalCash": 50)", R"("x")",
                             false}),
    [](const auto& p) { return std::string(p.param.name); });

// --- values of the wrong type ---------------------------------------------------------------

struct WrongType {
  const char* name;
  std::string stored;
  bool readsInt;  // else as text
  const char* expectedLine;
};
void PrintTo(const WrongType& w, std::ostream* os) { *os << w.name; }

class WrongTypeValue : public StoreFiles, public ::testing::WithParamInterface<WrongType> {};

TEST_P(WrongTypeValue, reads_as_the_default_with_one_line_naming_the_key) {
  const WrongType& w = GetParam();
  writeText(file(), w.stored);
  sc::Installed<sc::Prefs> onDisk(SettingsStore::open(dir));
  for (int i = 0; i < 3; ++i) {
    if (w.readsInt)
      EXPECT_EQ(sc::Prefs::getInt("TotalCash", 200), 200);
    else
      EXPECT_EQ(sc::Prefs::getString("TotalCash"), "");
  }
  EXPECT_EQ(storeLines(), std::vector<std::string>{w.expectedLine});
}

INSTANTIATE_TEST_SUITE_P(
    EachWay, WrongTypeValue,
    ::testing::Values(WrongType{"text_read_as_integer", R"({"TotalCash": "lots"})", true,
                                "store: \"TotalCash\" holds a text, not an integer; read as 200"},
                      WrongType{"integer_read_as_text", R"({"TotalCash": 5})", false,
                                "store: \"TotalCash\" holds an integer, not a text; read as \"\""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreFiles, a_value_of_the_right_type_reads_without_a_line) {
  writeText(file(), R"({"TotalCash": 5, "video_unlock": "false"})");
  sc::Installed<sc::Prefs> onDisk(SettingsStore::open(dir));
  EXPECT_EQ(sc::Prefs::getInt("TotalCash", 200), 5);
  EXPECT_EQ(sc::Prefs::getString("video_unlock"), "false");
  EXPECT_EQ(sc::Prefs::getInt("missing", 3), 3);
  EXPECT_TRUE(storeLines().empty());
}

// --- temp files of killed saves -------------------------------------------------------------

struct TempFile {
  const char* name;
  std::function<std::string()> fileName;  // made in the folder
  std::chrono::seconds old;
  bool removed;
};
void PrintTo(const TempFile& t, std::ostream* os) { *os << t.name; }

class LeftTempFile : public StoreFiles, public ::testing::WithParamInterface<TempFile> {};

TEST_P(LeftTempFile, is_removed_when_the_store_opens_only_if_no_live_save_can_own_it) {
  const TempFile& t = GetParam();
  writeText(file(), R"({"levelno": 2})");
  const std::string name = t.fileName();
  writeText(dir / name, R"({"levelno": 3)");
  age(dir / name, t.old);

  auto s = SettingsStore::open(dir);
  EXPECT_EQ(s->getInt("levelno"), 2);
  EXPECT_EQ(fs::exists(dir / name), !t.removed) << name;
  const auto lines = storeLines();
  if (t.removed) {
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("removed 1 temp file left by interrupted saves"), std::string::npos)
        << lines[0];
  } else {
    EXPECT_TRUE(lines.empty()) << lines[0];
  }
}

const std::string pidName(pid_t pid, const char* base = "settings.json") {
  return std::string(base) + ".tmp-" + std::to_string(pid) + "-Ab12Cd";
}

INSTANTIATE_TEST_SUITE_P(
    EachName, LeftTempFile,
    ::testing::Values(
        TempFile{"of_a_dead_writer", [] { return pidName(deadPid()); }, std::chrono::seconds(0),
                 true},
        TempFile{"of_a_dead_writer_of_the_good_copy",
                 [] { return pidName(deadPid(), "settings.json.good"); }, std::chrono::seconds(0),
                 true},
        TempFile{"of_this_process", [] { return pidName(::getpid()); }, std::chrono::seconds(0),
                 true},
        TempFile{"of_a_live_writer", [] { return pidName(::getppid()); }, std::chrono::seconds(5),
                 false},
        TempFile{"of_a_live_pid_but_hours_old", [] { return pidName(::getppid()); },
                 std::chrono::hours(2), true},
        TempFile{"without_a_pid_and_old", [] { return std::string("settings.json.tmp-Ab12Cd"); },
                 std::chrono::minutes(5), true},
        TempFile{"without_a_pid_and_fresh", [] { return std::string("settings.json.tmp-Ab12Cd"); },
                 std::chrono::seconds(0), false},
        TempFile{"of_another_file", [] { return pidName(deadPid(), "analytics.json"); },
                 std::chrono::hours(2), false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoreFiles, temp_file_names_are_told_from_the_store_and_its_copies) {
  EXPECT_TRUE(sc::isAtomicTempName("settings.json.tmp-123-Ab12Cd"));
  EXPECT_TRUE(sc::isAtomicTempName("settings.json.good.tmp-Ab12Cd"));
  EXPECT_FALSE(sc::isAtomicTempName("settings.json"));
  EXPECT_FALSE(sc::isAtomicTempName("settings.json.good"));
  EXPECT_FALSE(sc::isAtomicTempName("settings.json.corrupt-20260101T000000Z"));
}

// --- the file's mode and a link in its place ------------------------------------------------

TEST_F(StoreFiles, a_save_keeps_the_mode_of_the_file_it_replaces_and_makes_new_ones_private) {
  struct Case {
    fs::perms before;  // none: no file yet
    fs::perms after;
  } cases[] = {{fs::perms::none, fs::perms(0600)},
               {fs::perms(0644), fs::perms(0644)},
               {fs::perms(0640), fs::perms(0640)}};
  for (const Case& c : cases) {
    fs::remove(file());
    if (c.before != fs::perms::none) {
      writeText(file(), "{}");
      fs::permissions(file(), c.before);
    }
    SettingsStore::open(dir)->setInt("levelno", 4);
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::mask, c.after)
        << std::oct << static_cast<int>(c.before);
  }
}

TEST_F(StoreFiles, a_save_keeps_the_owner_of_the_file_it_replaces_where_the_process_may) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  struct Case {
    uid_t uid;
    gid_t gid;
  } cases[] = {{4242, 4343}, {0, 4343}, {4242, 0}, {0, 0}};
  for (const Case& c : cases) {
    fs::remove(file());
    writeText(file(), "{}");
    ASSERT_EQ(::chown(file().c_str(), c.uid, c.gid), 0);
    SettingsStore::open(dir)->setInt("levelno", 4);
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.uid) << c.uid << ":" << c.gid;
    EXPECT_EQ(st.st_gid, c.gid) << c.uid << ":" << c.gid;
    EXPECT_NE(readText(file()).find("\"levelno\": 4"), std::string::npos);
    // The good copy, made new by root, is the file owner's as well.
    ASSERT_EQ(::stat(good().c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.uid) << c.uid << ":" << c.gid;
    EXPECT_EQ(st.st_gid, c.gid) << c.uid << ":" << c.gid;
    fs::remove(good());
  }
}

TEST_F(StoreFiles, a_linked_settings_file_stays_a_link_and_saves_reach_its_target) {
  fs::create_directory(dir / "elsewhere");
  const fs::path target = dir / "elsewhere" / "mine.json";
  writeText(target, R"({"TotalCash": 300})");
  fs::create_symlink(target, file());

  auto s = SettingsStore::open(dir);
  EXPECT_EQ(s->getInt("TotalCash"), 300);
  s->setInt("TotalCash", 800);
  EXPECT_TRUE(fs::is_symlink(file()));
  EXPECT_NE(readText(target).find("\"TotalCash\": 800"), std::string::npos);
  EXPECT_EQ(SettingsStore::open(dir)->getInt("TotalCash"), 800);
}

// --- whether what the game wrote reached the disk -------------------------------------------

TEST_F(StoreFiles, the_store_tells_when_writes_did_not_reach_the_disk) {
  auto s = SettingsStore::open(dir);
  s->setInt("levelno", 1);
  EXPECT_FALSE(s->writesLost());
  {
    // A full disk, even for root: the file-size limit stops the write half-way.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    s->setString("big", std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
  }
  EXPECT_TRUE(s->writesLost());
  s->setString("big", std::string(4096, 'x'));  // the same value again, once the disk is back
  EXPECT_FALSE(s->writesLost());

  writeText(dir / "plainfile", "x");
  EXPECT_TRUE(SettingsStore::open(dir / "plainfile")->writesLost());
  EXPECT_FALSE(SettingsStore::inMemory()->writesLost());
}

}  // namespace
