/*
 * Checks how a pad mapping file is read: which lines are handed on, which come back as problems,
 * and what a missing file or a folder in its place gives. The fixture writes each text into a
 * fresh temporary folder and reads it through a callback that stands in for SDL, so most rules are
 * checked without it. One test goes through apply instead and then asks SDL for the mapping it
 * holds.
 */
#include "platform/input/GamepadMappings.h"
#include "support/Files.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// It names no platform, so it counts wherever the tests run. The line end is left off so that a
// case can add either "\n" or "\r\n".
const std::string kGood =
    "03000000de280000ff11000001000000,Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,";

class GamepadMappingsTest : public ::testing::Test {
protected:
  GamepadMappingsTest() {
    // mkdtemp fills in the X's in place, so it needs a writable string of its own rather than the
    // path's text.
    std::string t = (fs::temp_directory_path() / "sirencity-pads-XXXXXX").string();
    dir_ = mkdtemp(t.data());
  }
  ~GamepadMappingsTest() override { fs::remove_all(dir_); }
  fs::path write(const std::string& text) {
    const fs::path p = dir_ / "gamecontrollerdb.txt";
    sctest::writeText(p, text);
    return p;
  }
  // What would go to SDL; a line naming "Refused" is turned down as SDL would.
  sc::GamepadMappings::Result read(const fs::path& file) {
    // One test reads many files with the same fixture, so the lines of the read before must go
    // first.
    taken.clear();
    return sc::GamepadMappings::read(file, [&](const std::string& line) -> std::string {
      // Text returned here is the reason for a refusal and ends up in the problem, after the line
      // number; an empty answer means the line was taken.
      if (line.find("Refused") != std::string::npos) return "no button mapping";
      taken.push_back(line);
      return {};
    });
  }
  fs::path dir_;
  std::vector<std::string> taken;
};

TEST_F(GamepadMappingsTest, good_lines_are_taken_and_each_bad_line_is_one_line_naming_its_place) {
  struct Case {
    std::string text;
    int added;
    std::vector<std::string> problems;  // the part after "FILE:"
  };
  const std::string other = "03000000de280000ff11000001000000,Other Pad,a:b0,platform:Windows,";
  const std::string refused = "03000000de280000ff11000001000000,Refused Pad,a:b0,";
  const std::vector<Case> cases = {
      {kGood + "\n", 1, {}},
      {"# pads of mine\n\n   \n" + kGood + "\r\n", 1, {}},
      {"not a mapping\n" + kGood + "\n", 1, {"1: not a mapping"}},
      {kGood + "\nxyz0000000000000000000000000000a,Bad Guid,a:b0,\n", 1, {"2: not a mapping"}},
      {"03000000de280000ff11000001000000,No Buttons\n", 0, {"1: not a mapping"}},
      {other + "\n" + kGood + "\n", 1, {}},  // another platform's line is left out quietly
      {refused + "\n" + kGood + "\n", 1, {"1: no button mapping"}},
      {"", 0, {}},
  };
  for (const Case& c : cases) {
    const fs::path file = write(c.text);
    const sc::GamepadMappings::Result r = read(file);
    EXPECT_EQ(r.added, c.added) << c.text;
    EXPECT_EQ(int(taken.size()), c.added) << c.text;
    // The loop below indexes both lists by the same i, so a differing count has to end the test
    // here.
    ASSERT_EQ(r.problems.size(), c.problems.size()) << c.text;
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
      // rfind from position 0 can match only at the start, so this is a prefix check: the path,
      // the line number and the reason must lead, and more text may follow.
      EXPECT_EQ(r.problems[i].rfind(file.string() + ":" + c.problems[i], 0), 0u) << r.problems[i];
      EXPECT_EQ(r.problems[i].find('\n'), std::string::npos);
    }
  }
}

TEST_F(GamepadMappingsTest, a_missing_file_is_no_fault_and_a_folder_in_its_place_is_one) {
  const sc::GamepadMappings::Result missing = read(dir_ / "none.txt");
  EXPECT_EQ(missing.added, 0);
  EXPECT_TRUE(missing.problems.empty());
  fs::create_directory(dir_ / "folder.txt");
  const sc::GamepadMappings::Result folder = read(dir_ / "folder.txt");
  ASSERT_EQ(folder.problems.size(), 1u);
  EXPECT_NE(folder.problems[0].find("not a regular file"), std::string::npos);
}

TEST_F(GamepadMappingsTest, sdl_takes_a_good_line_and_its_refusal_of_a_bad_one_is_reported) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  const fs::path file = write(kGood + "\n03000000de280000ff11000002000000,Broken,a:zz9,\n");
  const sc::GamepadMappings::Result r = sc::GamepadMappings::apply(file);
  char* mapping = SDL_GameControllerMappingForGUID(
      SDL_JoystickGetGUIDFromString("03000000de280000ff11000001000000"));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find("Test Pad"), std::string::npos);
  // SDL hands over a string that the caller must free; the check above worked on a copy.
  SDL_free(mapping);
  // Each of the two lines must be accounted for once, either as added or as a problem.
  EXPECT_EQ(r.added + int(r.problems.size()), 2);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(GamepadMappingsFile, the_user_file_sits_in_the_folder_given) {
  EXPECT_EQ(sc::GamepadMappings::fileIn("/cfg/sirencity"),
            fs::path("/cfg/sirencity/gamecontrollerdb.txt"));
}

}  // namespace
