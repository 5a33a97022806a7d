/*
 * Checks the folder in which a scenario run works on a copy of the player's data. Constructing a
 * ScenarioStaging makes the folder, fill() copies a data folder in, commit() copies the result
 * out, and destruction removes it. A run that is killed never gets to that last step, so the
 * static removeLeftovers() clears such folders, judging them by the process number in their name.
 */
#include "app/ScenarioStaging.h"
#include "support/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {
namespace fs = std::filesystem;
using app::ScenarioStaging;
using sctest::deadPid;
using sctest::namesIn;
using sctest::readText;
using sctest::writeText;

class ScenarioStagingTest : public ::testing::Test {
protected:
  ScenarioStagingTest() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string and not a
    // temporary or a literal.
    std::string name = (fs::temp_directory_path() / "sirencity-stagingtest-XXXXXX").string();
    root = ::mkdtemp(name.data());
  }
  ~ScenarioStagingTest() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ScenarioStagingTest, each_staging_is_a_fresh_private_folder_removed_when_done) {
  fs::path first;
  {
    const ScenarioStaging a, b;
    ASSERT_FALSE(a.path().empty()) << a.error();
    ASSERT_FALSE(b.path().empty()) << b.error();
    EXPECT_NE(a.path(), b.path());
    // The path is copied out because a is destroyed at the end of this block, and its removal is
    // checked afterwards.
    first = a.path();
    struct stat st {};
    // lstat does not follow links, so the type, mode and owner are those of the entry itself.
    ASSERT_EQ(::lstat(a.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    const std::string name = a.path().filename().string();
    EXPECT_EQ(name.rfind("sirencity-scenario-" + std::to_string(::getpid()) + "-", 0), 0u) << name;
    writeText(a.path() / "settings.json", "{}");
  }
  EXPECT_FALSE(fs::exists(first));
}

TEST_F(ScenarioStagingTest, temp_files_of_interrupted_saves_are_neither_staged_nor_written_back) {
  const fs::path data = root / "data";
  fs::create_directories(data);
  writeText(data / "settings.json", R"({"levelno": 2})");
  writeText(data / "settings.json.tmp-123-Ab12Cd", "half");
  writeText(data / "settings.json.corrupt-20260101T000000Z", "kept");
  const ScenarioStaging s;
  ASSERT_EQ(s.fill(data), "");
  EXPECT_EQ(namesIn(s.path()),
            (std::vector<std::string>{"settings.json", "settings.json.corrupt-20260101T000000Z"}));

  writeText(s.path() / "settings.json", R"({"levelno": 3})");
  // This file appears after fill(), so only a filter in commit() can keep it out; the earlier one
  // tests the filter in fill().
  writeText(s.path() / "settings.json.good.tmp-456-Zz99Yy", "half");
  const fs::path back = root / "back";
  ASSERT_EQ(s.commit(back), "");
  EXPECT_EQ(namesIn(back),
            (std::vector<std::string>{"settings.json", "settings.json.corrupt-20260101T000000Z"}));
  EXPECT_EQ(readText(back / "settings.json"), R"({"levelno": 3})");
}

TEST_F(ScenarioStagingTest, only_folders_of_killed_runs_of_this_user_are_removed) {
  struct Leftover {
    std::string name;
    bool isLink;
    bool removed;
  };
  const std::string dead = std::to_string(deadPid());
  const std::string live = std::to_string(::getppid());
  const std::vector<Leftover> cases = {
      {"sirencity-scenario-" + dead + "-Ab12Cd", false, true},
      {"sirencity-scenario-" + live + "-Ab12Cd", false, false},
      {"sirencity-scenario-" + std::to_string(::getpid()) + "-Ab12Cd", false, false},
      {"sirencity-scenario-" + dead, false, false},  // the old name: not ours to judge
      {"sirencity-scenario-" + dead + "-Ab12Cd-x", false, false},  // not a name we make
      {"sirencity-scenario-" + dead + "-Zz99Yy", true, false},     // a link is never followed
      {"other-" + dead + "-Ab12Cd", false, false},
  };
  const fs::path aim = root / "aim";
  fs::create_directories(aim);
  writeText(aim / "precious", "x");
  // Every case is planted before the single call, so the returned count of 1 covers the whole
  // table.
  for (const Leftover& c : cases) {
    if (c.isLink) {
      fs::create_directory_symlink(aim, root / c.name);
    } else {
      fs::create_directories(root / c.name);
      writeText(root / c.name / "settings.json", "{}");
    }
  }
  EXPECT_EQ(ScenarioStaging::removeLeftovers(root), 1);
  // The link has to be looked at without following it, since its target exists either way.
  for (const Leftover& c : cases)
    EXPECT_EQ(fs::exists(fs::symlink_status(root / c.name)), !c.removed) << c.name;
  EXPECT_EQ(readText(aim / "precious"), "x");
}

}  // namespace
