/*
 * Checks the key-value store that keeps integers and texts in a JSON file: round trips, type
 * rules, damaged or unreadable files, and writes that fail part-way. The usual pattern is to open
 * a store on the fixture's temporary folder, write or damage files, then open a second store on
 * the same folder and compare. Many tests also count the log lines starting with "store: ", since
 * a problem should be reported once and normal use not at all. The permission and file-size cases
 * change state outside the store, which has to be undone before the results are read or the folder
 * is removed.
 */
#include "platform/store/SettingsStore.h"
#include "support/Files.h"
#include "support/TestWorld.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using sc::SettingsStore;
using sctest::namesIn;
using sctest::readText;
using sctest::writeText;

// The store tests run in a fresh temp folder each, removed afterwards.
class SettingsStoreTest : public sctest::TestWorld {
protected:
  SettingsStoreTest() {
    // mkdtemp fills in the XXXXXX inside this buffer, so it needs a writable string, not a
    // literal.
    std::string name = (fs::temp_directory_path() / "sirencity-store-XXXXXX").string();
    dir = ::mkdtemp(name.data());
  }
  ~SettingsStoreTest() override {
    std::error_code ec;
    // A test that stopped early may have left the folder read-only, and its contents could then
    // not be deleted. The error code overloads keep a failed cleanup from throwing out of a
    // destructor.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }

  fs::path file() const { return dir / SettingsStore::kFileName; }
  // Filters by the "store: " prefix so that lines logged by other parts of the world do not
  // disturb the counts.
  std::vector<std::string> storeLines() const {
    std::vector<std::string> out;
    for (const auto& l : logLines())
      if (l.rfind("store: ", 0) == 0) out.push_back(l);
    return out;
  }
  // Finds files moved aside under names such as settings.json.corrupt- plus a suffix. The suffix
  // is left open, so tests take the full name from this list.
  std::vector<std::string> asideFiles(const std::string& label) const {
    std::vector<std::string> out;
    for (const auto& n : namesIn(dir))
      if (n.rfind(std::string(SettingsStore::kFileName) + "." + label + "-", 0) == 0)
        out.push_back(n);
    return out;
  }

  fs::path dir;
};

TEST_F(SettingsStoreTest, values_survive_a_reopen_with_their_types) {
  {
    auto s = SettingsStore::open(dir);
    s->setInt("levelno", 3);
    s->setInt("TotalCash", -250);
    s->setString("video_unlock", "false");
    s->setString("empty", "");
  }
  auto s = SettingsStore::open(dir);
  EXPECT_EQ(s->getInt("levelno"), 3);
  EXPECT_EQ(s->getInt("TotalCash", 200), -250);
  EXPECT_EQ(s->getString("video_unlock"), "false");
  EXPECT_TRUE(s->hasKey("empty"));
  // A string is not an integer and an integer is not a string, even when they look alike.
  EXPECT_EQ(s->getInt("video_unlock", 7), 7);
  // The stored 3 reads as an empty text, not "3": the getters do not convert between types.
  EXPECT_EQ(s->getString("levelno"), "");

  const auto entries = s->entries();
  ASSERT_EQ(entries.size(), 4u);
  // Entries come sorted by key in byte order, where capitals precede small letters, so TotalCash
  // is first although it was written second.
  EXPECT_EQ(entries[0].key, "TotalCash");
  EXPECT_EQ(entries[0].value, sc::SettingValue(-250));
  EXPECT_EQ(entries[1].key, "empty");
  EXPECT_EQ(entries[2].key, "levelno");
  EXPECT_EQ(entries[3].key, "video_unlock");
  EXPECT_EQ(entries[3].value, sc::SettingValue(std::string("false")));
  EXPECT_TRUE(storeLines().empty());
}

TEST_F(SettingsStoreTest, missing_keys_read_as_the_defaults_in_both_kinds_of_store) {
  // The same checks run on a file store and an in-memory one, so the two kinds cannot drift apart.
  for (auto& s : {SettingsStore::open(dir), SettingsStore::inMemory()}) {
    EXPECT_FALSE(s->hasKey("Sound"));
    EXPECT_EQ(s->getInt("Sound"), 0);
    EXPECT_EQ(s->getInt("Sound", 1), 1);
    EXPECT_EQ(s->getString("Sound"), "");
    EXPECT_TRUE(s->entries().empty());
    // Storing 0 must make the key exist; afterwards the default 1 no longer applies.
    s->setInt("Sound", 0);
    EXPECT_TRUE(s->hasKey("Sound"));
    EXPECT_EQ(s->getInt("Sound", 1), 0);
  }
}

TEST_F(SettingsStoreTest, a_key_written_with_the_other_type_takes_that_type) {
  {
    auto s = SettingsStore::open(dir);
    // Both directions are tried, text to integer and integer to text; the last write decides the
    // type and the old value is dropped.
    s->setString("like", "yes");
    s->setInt("like", 1);
    s->setInt("Rated", 1);
    s->setString("Rated", "1");
  }
  auto s = SettingsStore::open(dir);
  EXPECT_EQ(s->getInt("like"), 1);
  EXPECT_EQ(s->getString("like"), "");
  EXPECT_EQ(s->getInt("Rated", -1), -1);
  EXPECT_EQ(s->getString("Rated"), "1");
}

TEST_F(SettingsStoreTest, every_write_is_on_disk_before_it_returns) {
  auto writer = SettingsStore::open(dir);
  writer->setInt("unlocklevelno", 4);
  // The writer is still open here, so the value cannot come from a save made when it closes.
  EXPECT_EQ(SettingsStore::open(dir)->getInt("unlocklevelno"), 4);
  writer->setString("name", "Ada");
  EXPECT_EQ(SettingsStore::open(dir)->getString("name"), "Ada");
}

TEST_F(SettingsStoreTest, reads_never_touch_the_disk_after_open) {
  auto s = SettingsStore::open(dir);
  s->setInt("levelno", 2);
  // The file is changed behind the open store's back; reads must keep answering from memory, and
  // even removing the file changes nothing.
  writeText(file(), R"({"levelno": 9, "other": 1})");
  EXPECT_EQ(s->getInt("levelno"), 2);
  EXPECT_FALSE(s->hasKey("other"));
  fs::remove(file());
  EXPECT_EQ(s->getInt("levelno"), 2);
}

TEST_F(SettingsStoreTest, keys_and_texts_that_need_escaping_come_back_unchanged) {
  // The empty key is legal. The nul text is built with length 3 because a plain literal would end
  // at the zero byte after "a".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"quote\"key", "say \"hi\""},
      {"back\\slash", "C:\\games"},
      {"line\nbreak", "a\nb\tc"},
      {"accent", "sirène 🚑"},
      {"", "empty key"},
      {"nul", std::string("a\0b", 3)},
  };
  {
    auto s = SettingsStore::open(dir);
    for (const auto& [k, v] : cases) s->setString(k, v);
  }
  auto s = SettingsStore::open(dir);
  for (const auto& [k, v] : cases) EXPECT_EQ(s->getString(k), v) << "key " << k;
  EXPECT_TRUE(storeLines().empty());
}

TEST_F(SettingsStoreTest, a_text_that_is_not_utf8_is_saved_without_breaking_the_file) {
  {
    auto s = SettingsStore::open(dir);
    // The byte E9 alone at the end is not valid UTF-8. It is saved as EF BF BD, the replacement
    // character U+FFFD, so the file stays valid JSON and the other key survives.
    s->setString("name", "caf\xE9");
    s->setInt("levelno", 5);
  }
  auto s = SettingsStore::open(dir);
  EXPECT_EQ(s->getString("name"), "caf\xEF\xBF\xBD");
  EXPECT_EQ(s->getInt("levelno"), 5);
  EXPECT_TRUE(storeLines().empty());
}

TEST_F(SettingsStoreTest, the_32_bit_limits_load_exactly) {
  // Written as raw text so the loader is tested on its own, without the store's writer; one step
  // beyond either limit is covered by the corrupt-file cases.
  writeText(file(), R"({"lo": -2147483648, "hi": 2147483647, "zero": 0})");
  auto s = SettingsStore::open(dir);
  EXPECT_EQ(s->getInt("lo"), INT_MIN);
  EXPECT_EQ(s->getInt("hi"), INT_MAX);
  EXPECT_EQ(s->getInt("zero", 5), 0);
  EXPECT_TRUE(storeLines().empty());
}

struct Corruption {
  const char* name;
  std::string text;
  const char* reason;  // part of the log line
};
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from the GoogleTest base class, so the parameter is added through
// WithParamInterface rather than TestWithParam, which would bring in that base twice.
class CorruptSettingsFile : public SettingsStoreTest,
                            public ::testing::WithParamInterface<Corruption> {};

TEST_P(CorruptSettingsFile, is_kept_aside_with_one_log_line_and_defaults_are_used) {
  const Corruption& c = GetParam();
  writeText(file(), c.text);

  auto s = SettingsStore::open(dir);
  // One bad value rejects the whole file: even rows that also hold valid keys must yield an empty
  // store.
  EXPECT_TRUE(s->entries().empty());
  EXPECT_EQ(s->getInt("levelno", 1), 1);

  const auto aside = asideFiles("corrupt");
  ASSERT_EQ(aside.size(), 1u);
  // The kept file must match byte for byte, so whatever the player had can still be inspected.
  EXPECT_EQ(readText(dir / aside[0]), c.text);
  // The damaged file is moved, not copied, leaving the name free for a new store file.
  EXPECT_FALSE(fs::exists(file()));

  const auto lines = storeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(file().string() + " is corrupt"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  // The log line names the original file, the reason and the place where the copy went; without
  // the last, nobody could find it.
  EXPECT_NE(lines[0].find((dir / aside[0]).string()), std::string::npos) << lines[0];

  // The store carries on as a fresh one, and the kept file stays as it was.
  s->setInt("levelno", 2);
  EXPECT_EQ(SettingsStore::open(dir)->getInt("levelno"), 2);
  EXPECT_EQ(readText(dir / aside[0]), c.text);
}

// Numbers must be integers within 32 bits: 2147483648 is one above the upper limit and -2147483649
// one below the lower. 1e3 counts as fractional although it equals 1000, because the notation
// makes it a floating-point number. The line break in a key must appear escaped in the log,
// keeping the message on one line.
INSTANTIATE_TEST_SUITE_P(
    EachKind, CorruptSettingsFile,
    ::testing::Values(
        Corruption{"cut_short", R"({"levelno": 3, "Equiped")", "not valid JSON"},
        Corruption{"empty", "", "not valid JSON"},
        Corruption{"garbage", "\x01\x02 not json", "not valid JSON"},
        Corruption{"invalid_utf8", "{\"name\": \"caf\xE9\"}", "not valid JSON"},
        Corruption{"an_array", "[1, 2]", "an array, not an object"},
        Corruption{"a_bare_number", "3", "not an object"},
        Corruption{"a_fraction", R"({"levelno": 1.5})", "\"levelno\" is a fractional number"},
        Corruption{"a_flag", R"({"Sound": true})", "\"Sound\" is a boolean"},
        Corruption{"a_null", R"({"Sound": null})", "\"Sound\" is null"},
        Corruption{"a_list", R"({"Sound": [1]})", "\"Sound\" is an array"},
        Corruption{"a_nested_object", R"({"Sound": {"on": 1}})", "\"Sound\" is an object"},
        Corruption{"above_int32", R"({"TotalCash": 2147483648})", "outside the 32-bit"},
        Corruption{"below_int32", R"({"TotalCash": -2147483649})", "outside the 32-bit"},
        Corruption{"beyond_int64", R"({"TotalCash": 18446744073709551616})", "\"TotalCash\""},
        // Valid JSON syntax the library cannot hold: it throws a range error, not a parse error.
        Corruption{"beyond_double", R"({"TotalCash": 1e400})",
                   "not readable JSON (number overflow parsing '1e400')"},
        Corruption{"beyond_double_negative", R"({"levelno": 3, "TotalCash": -1e400})",
                   "number overflow parsing '-1e400'"},
        Corruption{"a_key_with_a_line_break", "{\"two\\nlines\": false}", "\"two\\nlines\""},
        Corruption{"one_bad_value_among_good_ones", R"({"a": 1, "b": "x", "c": 1e3})",
                   "\"c\" is a fractional number"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SettingsStoreTest, a_second_corrupt_file_does_not_replace_the_first_one_kept) {
  writeText(file(), "first {");
  // The returned store is dropped at once; opening alone has to move the damaged file aside.
  SettingsStore::open(dir);
  writeText(file(), "second {");
  SettingsStore::open(dir);
  const auto aside = asideFiles("corrupt");
  ASSERT_EQ(aside.size(), 2u);
  std::vector<std::string> texts = {readText(dir / aside[0]), readText(dir / aside[1])};
  // Sorted because the order of the two names in the folder says nothing dependable about which
  // was kept first.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"first {", "second {"}));
  EXPECT_EQ(storeLines().size(), 2u);
}

TEST_F(SettingsStoreTest, an_unreadable_file_is_moved_aside_and_defaults_are_used) {
  // A folder in the file's place cannot be read, whoever runs the test.
  fs::create_directory(file());
  // The entry inside shows afterwards that the folder was renamed whole, not emptied or replaced.
  writeText(file() / "inside", "kept");
  auto s = SettingsStore::open(dir);
  EXPECT_TRUE(s->entries().empty());

  const auto aside = asideFiles("unreadable");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readText(dir / aside[0] / "inside"), "kept");
  const auto lines = storeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(file().string() + " cannot be read"), std::string::npos) << lines[0];

  s->setInt("Music", 0);
  EXPECT_EQ(SettingsStore::open(dir)->getInt("Music", 1), 0);
}

TEST_F(SettingsStoreTest, an_unreadable_file_that_cannot_be_moved_is_never_overwritten) {
  // Root bypasses permission checks, so the setup below would not block anything and the test
  // would prove nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads and renames regardless of permissions";
  writeText(file(), R"({"TotalCash": 900})");
  fs::permissions(file(), fs::perms::none);
  // Renaming a file needs write permission on its folder. Without it the unreadable file can be
  // neither read nor moved, which is the one situation where the store must give up on saving.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);

  auto s = SettingsStore::open(dir);
  EXPECT_TRUE(s->entries().empty());
  s->setInt("TotalCash", 200);
  EXPECT_EQ(s->getInt("TotalCash"), 200);
  // An empty path marks a store that lives in memory; this is what keeps the 900 on disk from
  // being replaced by the 200 set above.
  EXPECT_TRUE(s->file().empty());
  const auto lines = storeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("could not be moved aside"), std::string::npos) << lines[0];

  // Access is given back so the file can be read and compared.
  fs::permissions(dir, fs::perms::owner_all);
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readText(file()), R"({"TotalCash": 900})");
}

TEST_F(SettingsStoreTest, a_folder_that_cannot_be_made_leaves_a_working_store_in_memory) {
  writeText(dir / "plainfile", "x");
  // The first path is itself an ordinary file, the second would need a folder beneath that file;
  // neither can become a directory, for root or anyone else.
  for (const fs::path& where : {dir / "plainfile", dir / "plainfile" / "sirencity"}) {
    // Without clearing, the second pass would also count the first pass's line and the check for
    // exactly one would fail.
    sc::Log::clear();
    auto s = SettingsStore::open(where);
    s->setInt("levelno", 4);
    EXPECT_EQ(s->getInt("levelno"), 4);
    EXPECT_TRUE(s->file().empty());
    const auto lines = storeLines();
    ASSERT_EQ(lines.size(), 1u) << where;
    EXPECT_NE(lines[0].find("will not be saved"), std::string::npos) << lines[0];
  }
  EXPECT_EQ(readText(dir / "plainfile"), "x");
}

TEST_F(SettingsStoreTest, writes_leave_no_temp_files_behind) {
  auto s = SettingsStore::open(dir);
  // Twenty writes go to five keys, so most replace an existing value; key0, for instance, takes 0,
  // 5, 10 and 15. Repeated saves are where leftover temp files would pile up.
  for (int i = 0; i < 20; ++i) s->setInt("key" + std::to_string(i % 5), i);
  // The store and the copy of it kept after each successful save, nothing else.
  EXPECT_EQ(namesIn(dir),
            (std::vector<std::string>{SettingsStore::kFileName, "settings.json.good"}));
}

// Ways to make the next write fail part-way; each returns the undo.
struct WriteBlocker {
  const char* name;
  // True for blockers that rely on permissions, which do not stop root; those cases are skipped
  // there.
  bool needsNonRoot;
  // Calling block sets up the obstacle and returns a function that removes it, so the old state
  // travels inside that function.
  std::function<std::function<void()>(const fs::path& dir)> block;
};
void PrintTo(const WriteBlocker& b, std::ostream* os) { *os << b.name; }

class FailedWrite : public SettingsStoreTest, public ::testing::WithParamInterface<WriteBlocker> {};

TEST_P(FailedWrite, keeps_the_previous_file_and_the_value_in_memory) {
  const WriteBlocker& b = GetParam();
  if (b.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
  auto s = SettingsStore::open(dir);
  s->setInt("levelno", 3);
  // Snapshot holding just levelno; the failed write must leave both the file and its good copy
  // equal to it.
  const std::string before = readText(file());

  // 4096 characters is well above the 1024-byte limit one blocker sets, so the write breaks off in
  // the middle, while the earlier small file fits.
  const std::string big(4096, 'x');
  auto undo = b.block(dir);
  s->setString("big", big);
  // Undone before the checks, because a failing ASSERT returns from the test at once and would
  // leave the limit or permissions in place.
  undo();

  EXPECT_EQ(s->getString("big"), big);
  EXPECT_EQ(readText(file()), before);
  EXPECT_EQ(readText(dir / "settings.json.good"), before);
  // A half-written temp file must be cleaned up too, so the folder holds the same two names as
  // before the failure.
  EXPECT_EQ(namesIn(dir),
            (std::vector<std::string>{SettingsStore::kFileName, "settings.json.good"}));
  const auto lines = storeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("could not save \"big\" to " + file().string()), std::string::npos)
      << lines[0];

  // Writing the same value again once the disk is back saves everything held in memory.
  s->setString("big", big);
  auto reopened = SettingsStore::open(dir);
  EXPECT_EQ(reopened->getString("big"), big);
  EXPECT_EQ(reopened->getInt("levelno"), 3);
}

INSTANTIATE_TEST_SUITE_P(
    EachCause, FailedWrite,
    ::testing::Values(
        WriteBlocker{"read_only_folder", true,
                     [](const fs::path& dir) -> std::function<void()> {
                       // Without write permission on the folder no new file can be created in it
                       // or renamed over the old one, though existing files stay readable.
                       fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
                       return [dir] { fs::permissions(dir, fs::perms::owner_all); };
                     }},
        // The file-size limit stops a write half-way through, even for root: a full disk.
        WriteBlocker{"disk_full_half_way", false,
                     [](const fs::path&) -> std::function<void()> {
                       rlimit old{};
                       ::getrlimit(RLIMIT_FSIZE, &old);
                       rlimit small = old;
                       // Just the soft limit is lowered. The hard limit stays as it was, so the
                       // process may raise the soft one again without special rights.
                       small.rlim_cur = 1024;
                       // Going over the limit sends SIGXFSZ, which ends the process by default.
                       // Ignoring it makes the write call return an error instead, which the store
                       // can handle; it is ignored before the limit takes effect.
                       auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                       ::setrlimit(RLIMIT_FSIZE, &small);
                       // The old limit and handler are captured by value because the function runs
                       // after these locals are gone. The limit is restored first, so the signal
                       // is still ignored while the small limit applies.
                       return [old, oldHandler] {
                         ::setrlimit(RLIMIT_FSIZE, &old);
                         std::signal(SIGXFSZ, oldHandler);
                       };
                     }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
