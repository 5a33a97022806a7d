/*
 * Checks where the game looks for its data folder and which place wins. The search takes its
 * inputs as plain values and asks a predicate whether a folder holds the data, so most cases run
 * against a made-up disk. The last test passes the real predicate and works on a temporary folder.
 */
#include "platform/scenes/AssetLookup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using sc::AssetLookup;

// The relative folder is counted from the one that holds the program: /opt/sc/bin/sirencity with
// ../share/sirencity gives /opt/sc/share/sirencity.
AssetLookup::Inputs inputs(std::optional<std::string> env, fs::path exe) {
  AssetLookup::Inputs in;
  in.env = std::move(env);
  in.executable = std::move(exe);
  in.relativeData = "../share/sirencity";
  in.installData = "/usr/share/sirencity";
  return in;
}

// Each case: what the environment and the disk hold, and the folder the game should use.
TEST(AssetLookup, the_first_place_that_holds_the_data_wins_in_order) {
  struct Case {
    const char* what;
    std::optional<std::string> env;
    fs::path exe;
    std::set<fs::path> holding;
    // Empty when no place should be found; the source is then not compared.
    std::optional<fs::path> wanted;
    std::string source;
  };
  const std::vector<Case> cases = {
      {"the variable comes first",
       "/data/mine",
       "/opt/sc/bin/sirencity",
       {"/data/mine", "/opt/sc/share/sirencity", "/usr/share/sirencity"},
       "/data/mine",
       "SIRENCITY_ASSETS"},
      {"a set variable is taken even when it holds nothing",
       "/data/typo",
       "/opt/sc/bin/sirencity",
       {"/opt/sc/share/sirencity"},
       "/data/typo",
       "SIRENCITY_ASSETS"},
      {"an empty variable counts as unset",
       "",
       "/opt/sc/bin/sirencity",
       {"/opt/sc/share/sirencity"},
       "/opt/sc/share/sirencity",
       "next to the program"},
      {"a moved install finds its data beside the program",
       std::nullopt,
       "/home/p/games/sc/bin/sirencity",
       {"/home/p/games/sc/share/sirencity", "/usr/share/sirencity"},
       "/home/p/games/sc/share/sirencity",
       "next to the program"},
      {"a build tree is laid out like an install",
       std::nullopt,
       "/src/sc/build/bin/sirencity",
       {"/src/sc/build/share/sirencity"},
       "/src/sc/build/share/sirencity",
       "next to the program"},
      {"a program copied out alone falls back to the prefix",
       std::nullopt,
       "/tmp/sirencity",
       {"/usr/share/sirencity"},
       "/usr/share/sirencity",
       "install prefix"},
      {"an unknown program file still tries the prefix",
       std::nullopt,
       "",
       {"/usr/share/sirencity"},
       "/usr/share/sirencity",
       "install prefix"},
      {"nothing anywhere", std::nullopt, "/tmp/bin/sirencity", {}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Stands in for the disk. The set compares paths as written, so a path that still contained
    // ".." would not match an entry: the search must ask with the path already resolved.
    const auto holds = [&](const fs::path& p) { return c.holding.count(p) > 0; };
    const auto got = AssetLookup::find(inputs(c.env, c.exe), holds);
    // Stops the test on a mismatch, because the lines below read both values. When neither has
    // one, there is nothing more to compare.
    ASSERT_EQ(got.has_value(), c.wanted.has_value()) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->path, *c.wanted) << c.what;
    EXPECT_EQ(got->source, c.source) << c.what;
  }
}

TEST(AssetLookup, the_error_names_every_place_tried) {
  // No variable is set, so it does not appear among the places; the others are listed in the order
  // they are tried.
  const std::string tried = AssetLookup::tried(inputs(std::nullopt, "/opt/sc/bin/sirencity"));
  EXPECT_EQ(tried,
            "/opt/sc/share/sirencity (next to the program), /usr/share/sirencity (install prefix)");
}

// The real check: a folder holds the data only with its scene list in it.
TEST(AssetLookup, a_folder_holds_the_data_only_with_the_scene_list) {
  // The process id keeps test runs that go on at the same time out of each other's folders.
  // Anything left under the same name is cleared first.
  const fs::path root = fs::temp_directory_path() / ("sc-assets-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "share" / "sirencity" / "scenes");
  fs::create_directories(root / "bin");
  // The folder and its scenes folder exist by now, which is not enough without the list file.
  EXPECT_FALSE(AssetLookup::holdsAssets(root / "share" / "sirencity"));
  // The stream is a temporary, so the file is written and closed before the next line looks for
  // it.
  std::ofstream(root / "share" / "sirencity" / "scenes" / "registry.json") << "{}";
  EXPECT_TRUE(AssetLookup::holdsAssets(root / "share" / "sirencity"));
  // No program file is made in bin: the search works from its path alone.
  const auto got =
      AssetLookup::find(inputs(std::nullopt, root / "bin" / "sirencity"), AssetLookup::holdsAssets);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->path, root / "share" / "sirencity");
  fs::remove_all(root);
}

}  // namespace
