/*
 * Checks how a scene list in JSON becomes a registry and what a malformed list gives instead. The
 * fixture owns a temporary directory, and its read helper writes the given text to registry.json
 * there before parsing, which is why that name appears in the messages. Errors come back through a
 * string: it is empty on success, and otherwise holds one line while the registry stays empty.
 */
#include "platform/scenes/SceneRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

class SceneRegistryFile : public ::testing::Test {
protected:
  SceneRegistryFile() {
    std::string name = (fs::temp_directory_path() / "sirencity-registry-XXXXXX").string();
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer and not
    // a constant string.
    dir = ::mkdtemp(name.data());
  }
  ~SceneRegistryFile() override { fs::remove_all(dir); }

  sc::SceneRegistry read(const std::string& text, std::string& error) {
    std::ofstream(dir / "registry.json", std::ios::binary) << text;
    // Cleared so that a message from an earlier read cannot be taken for one from this read.
    error.clear();
    return sc::SceneRegistry::fromFile(dir / "registry.json", error);
  }

  fs::path dir;
};

TEST_F(SceneRegistryFile, reads_files_indices_and_names) {
  std::string error;
  const auto reg = read(R"({ "scenes": [ { "file": "boot.json", "index": 0, "names": ["Boot"] },
    { "file": "menu.json", "index": 2147483647, "names": ["Main menu", "MainMenu"] },
    { "file": "extra.json", "names": ["Extra"] } ] })",
                        error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(reg.entries().size(), 3u);
  // 2147483647 is the largest 32-bit signed integer and still a valid build index.
  EXPECT_EQ(reg.byIndex(2147483647)->file, "menu.json");
  // Matches although case and the blank differ from "Main menu".
  EXPECT_EQ(reg.byName("mainmenu")->index, 2147483647);
  // An entry without an "index" is accepted and gets -1, so it can be reached by name. Writing a
  // negative index in the file is an error, as the cases below show.
  EXPECT_EQ(reg.byName("Extra")->index, -1);
}

// Each is refused whole with one line naming the list and the entry; none throws, and a build
// index is range-checked before it is cast (4294967299 would otherwise be index 3).
TEST_F(SceneRegistryFile, a_malformed_list_is_one_line_and_an_empty_registry) {
  // The message is a fragment to be found within the error, not the full text. Among the indices,
  // 18446744073709551615 is 2^64 - 1, which a cast to a signed 64-bit integer would turn into -1.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({ "scenes": [ )", "syntax error"},
      {R"({ "scenes": [ { "file": "a.json", "index": 1e400, "names": ["A"] } ] })",
       "number overflow parsing '1e400'"},
      {R"([ 1, 2 ])", "needs a \"scenes\" list"},
      {R"({ "scenes": { "file": "a.json" } })", "needs a \"scenes\" list"},
      {R"({ "scenes": [ 3 ] })", "scenes[0] needs a \"file\""},
      {R"({ "scenes": [ { "file": 3, "names": ["A"] } ] })", "scenes[0] needs a \"file\""},
      {R"({ "scenes": [ { "file": "a.json", "index": 4294967299, "names": ["A"] } ] })",
       "scenes[0]: \"index\" must be a whole number from 0 to 2147483647"},
      {R"({ "scenes": [ { "file": "a.json", "index": 18446744073709551615, "names": ["A"] } ] })",
       "scenes[0]: \"index\" must be a whole number"},
      {R"({ "scenes": [ { "file": "a.json", "index": -3, "names": ["A"] } ] })",
       "scenes[0]: \"index\" must be a whole number"},
      {R"({ "scenes": [ { "file": "a.json", "index": 1.5, "names": ["A"] } ] })",
       "scenes[0]: \"index\" must be a whole number"},
      {R"({ "scenes": [ { "file": "a.json", "index": "1", "names": ["A"] } ] })",
       "scenes[0]: \"index\" must be a whole number"},
      {R"({ "scenes": [ { "file": "a.json", "index": 1 } ] })",
       "scenes[0] needs a list of \"names\""},
      {R"({ "scenes": [ { "file": "a.json", "names": [] } ] })",
       "scenes[0] needs a list of \"names\""},
      {R"({ "scenes": [ { "file": "a.json", "names": "A" } ] })",
       "scenes[0] needs a list of \"names\""},
      {R"({ "scenes": [ { "file": "a.json", "names": ["A", 2] } ] })",
       "scenes[0]: each name must be a text"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto reg = read(c.text, error);
    EXPECT_TRUE(reg.entries().empty()) << c.text;
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
    EXPECT_EQ(error.rfind("scenes: the scene list registry.json is malformed: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  std::string error;
  // The 600 brackets are balanced and thus valid JSON, so the refusal is due to the depth and not
  // to the syntax.
  read(std::string(600, '[') + std::string(600, ']'), error);
  EXPECT_NE(error.find("nests too deep"), std::string::npos) << error;
}

}  // namespace
