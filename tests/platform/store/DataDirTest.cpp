/*
 * Checks how the data, state, config and screenshot folders are chosen from an explicit override,
 * an XDG variable and the home folder, in that order. Each test first pins the environment with
 * scoped EnvVar objects, then compares the resulting paths with fixed expectations. The
 * environment is shared by the whole process, so the old values are put back when each scope ends.
 */
#include "platform/store/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {
namespace fs = std::filesystem;

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
  // The name pointer is kept, not copied, so it must outlive this object; the tests pass literals.
  // A null value unsets the variable, which is a different case from setting it to an empty text.
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may stop being valid once the
    // variable changes.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // An empty old_ means the variable did not exist before, so it is removed again rather than left
  // as an empty text.
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

private:
  const char* name_;
  std::optional<std::string> old_;
};

struct DataDirCase {
  const char* name;
  std::optional<fs::path> override;
  const char* xdg;  // nullptr: unset
  fs::path expected;
};
// GoogleTest calls this to print a parameter, giving the case name instead of raw bytes.
void PrintTo(const DataDirCase& c, std::ostream* os) { *os << c.name; }

class DataDirectory : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirectory, follows_the_override_then_xdg_then_home) {
  const DataDirCase& c = GetParam();
  // HOME is fixed so the fallback paths are the same on each machine and for each account.
  EnvVar home("HOME", "/home/player");
  EnvVar xdg("XDG_DATA_HOME", c.xdg);
  EXPECT_EQ(sc::dataDirectory(c.override), c.expected);
}

// An override is used as given, even a relative one, without "sirencity" appended; an empty
// override counts as none. An XDG value gets "sirencity" appended, but an empty or relative one is
// passed over for the home folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataDirectory,
    ::testing::Values(
        DataDirCase{"override_wins", fs::path("/tmp/run1"), "/xdg", "/tmp/run1"},
        DataDirCase{"relative_override_kept", fs::path("run1"), "/xdg", "run1"},
        DataDirCase{"empty_override_ignored", fs::path(), "/xdg", "/xdg/sirencity"},
        DataDirCase{"xdg_data_home", std::nullopt, "/xdg", "/xdg/sirencity"},
        DataDirCase{"no_xdg", std::nullopt, nullptr, "/home/player/.local/share/sirencity"},
        DataDirCase{"empty_xdg", std::nullopt, "", "/home/player/.local/share/sirencity"},
        DataDirCase{"relative_xdg_ignored", std::nullopt, "data",
                    "/home/player/.local/share/sirencity"}),
    [](const auto& p) { return std::string(p.param.name); });

// The log's folder follows the same rules with XDG_STATE_HOME, and never the data variable.
TEST(StateDirectory, follows_the_override_then_xdg_state_then_home) {
  struct Case {
    std::optional<fs::path> override;
    const char* xdg;
    fs::path expected;
  };
  EnvVar home("HOME", "/home/player");
  // Set to a path that no case expects, so reading the data variable by mistake would make the
  // comparison fail.
  EnvVar data("XDG_DATA_HOME", "/xdg-data");
  for (const Case& c : {Case{fs::path("/tmp/run1"), "/xdg", "/tmp/run1"},
                        Case{std::nullopt, "/xdg", "/xdg/sirencity"},
                        Case{std::nullopt, nullptr, "/home/player/.local/state/sirencity"},
                        Case{std::nullopt, "state", "/home/player/.local/state/sirencity"}}) {
    EnvVar xdg("XDG_STATE_HOME", c.xdg);
    EXPECT_EQ(sc::stateDirectory(c.override), c.expected) << (c.xdg ? c.xdg : "unset");
  }
}

// The desktop preferences follow XDG_CONFIG_HOME and screenshots the data folder, each on its
// own variable; --data-dir puts everything in its one folder.
TEST(ConfigAndScreenshotDirectories, follow_their_own_variable_or_the_one_override) {
  // Both variables are set in one case table, so a function that reads the other one's variable
  // gives a wrong path in the mixed rows. For example, only_data_set must still put config under
  // the home folder.
  struct Case {
    const char* name;
    std::optional<fs::path> override;
    const char* config;  // XDG_CONFIG_HOME; nullptr: unset
    const char* data;    // XDG_DATA_HOME
    fs::path configDir, screenshots;
  };
  const Case cases[] = {
      {"both_set", std::nullopt, "/cfg", "/xdg-data", "/cfg/sirencity",
       "/xdg-data/sirencity/screenshots"},
      {"both_unset", std::nullopt, nullptr, nullptr, "/home/player/.config/sirencity",
       "/home/player/.local/share/sirencity/screenshots"},
      {"only_data_set", std::nullopt, nullptr, "/xdg-data", "/home/player/.config/sirencity",
       "/xdg-data/sirencity/screenshots"},
      {"relative_config_ignored", std::nullopt, "cfg", "/xdg-data",
       "/home/player/.config/sirencity", "/xdg-data/sirencity/screenshots"},
      {"data_dir_holds_everything", fs::path("/tmp/run1"), "/cfg", "/xdg-data", "/tmp/run1",
       "/tmp/run1/screenshots"},
  };
  EnvVar home("HOME", "/home/player");
  for (const Case& c : cases) {
    // Declared inside the loop so each case's values are undone before the next case sets its own.
    EnvVar config("XDG_CONFIG_HOME", c.config);
    EnvVar data("XDG_DATA_HOME", c.data);
    EXPECT_EQ(sc::configDirectory(c.override), c.configDir) << c.name;
    EXPECT_EQ(sc::screenshotDirectory(c.override), c.screenshots) << c.name;
    // The game's store never follows the config variable.
    EXPECT_NE(sc::dataDirectory(c.override), fs::path("/cfg/sirencity")) << c.name;
  }
}

TEST(DataDirectoryWithoutHome, falls_back_to_the_account_home) {
  EnvVar home("HOME", nullptr);
  EnvVar xdg("XDG_DATA_HOME", nullptr);
  // With neither variable set the result depends on the account running the test, so the checks
  // look at the path's shape: absolute and ending in share/sirencity.
  const fs::path d = sc::dataDirectory();
  EXPECT_TRUE(d.is_absolute()) << d;
  EXPECT_EQ(d.filename(), "sirencity");
  EXPECT_EQ(d.parent_path().filename(), "share");
}

}  // namespace
