// The fonts' atlas cache hands back what a bake makes, is really read on the next load, keeps
// sizes apart, and bakes over a file that is damaged or not its own, with one line; a load
// started ahead on a worker gives the same font.
#include "platform/services/Log.h"
#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> files(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
  return out;
}

std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

int linesWith(const std::string& what) {
  int n = 0;
  for (const std::string& l : sc::Log::lines()) n += l.find(what) != std::string::npos;
  return n;
}

class FontCacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    path_ = sc::Font::systemFontPath(false);
    if (path_.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    char tmpl[] = "/tmp/sirencity-fontcache-XXXXXX";
    dir_ = mkdtemp(tmpl);
    ASSERT_TRUE(baked_.load(path_));  // before the cache is on: a plain bake
    sc::Font::setCacheDirectory(dir_);
    sc::Log::clear();
  }
  void TearDown() override {
    sc::Font::setCacheDirectory({});
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  static void expectSame(const sc::Font& a, const sc::Font& b) {
    EXPECT_EQ(a.atlas(), b.atlas());
    EXPECT_EQ(a.atlasHeight(), b.atlasHeight());
    const sc::Rect box{0, 0, 600, 80};
    const auto qa = a.layout("Rescue 24/7: 1,250 \xE2\x82\xAC", 32, box, 1);
    const auto qb = b.layout("Rescue 24/7: 1,250 \xE2\x82\xAC", 32, box, 1);
    ASSERT_EQ(qa.size(), qb.size());
    for (std::size_t i = 0; i < qa.size(); ++i) {
      EXPECT_EQ(qa[i].pixels.x, qb[i].pixels.x);
      EXPECT_EQ(qa[i].pixels.w, qb[i].pixels.w);
      EXPECT_EQ(qa[i].uv, qb[i].uv);
    }
  }
  std::string path_;
  fs::path dir_;
  sc::Font baked_;
};

TEST_F(FontCacheTest, the_cached_atlas_is_the_bake_and_is_read_back) {
  sc::Font first, second;
  ASSERT_TRUE(first.load(path_));
  ASSERT_EQ(files(dir_).size(), 1u);
  expectSame(first, baked_);
  // A mark in the stored atlas shows that the next load reads the file rather than baking.
  const fs::path file = files(dir_)[0];
  std::string bytes = readAll(file);
  bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 0x5a);
  writeAll(file, bytes);
  ASSERT_TRUE(second.load(path_));
  EXPECT_EQ(second.atlas().back(), static_cast<std::uint8_t>(baked_.atlas().back() ^ 0x5a));
  EXPECT_EQ(linesWith("baking it again"), 0);
  // Another size is another atlas, in a file of its own.
  sc::Font small;
  ASSERT_TRUE(small.load(path_, 24.0f));
  EXPECT_EQ(files(dir_).size(), 2u);
  EXPECT_NE(small.atlasHeight() * small.atlasWidth(), 0);
}

TEST_F(FontCacheTest, a_damaged_or_foreign_file_is_baked_over_with_one_line) {
  {
    sc::Font f;
    ASSERT_TRUE(f.load(path_));
  }
  ASSERT_EQ(files(dir_).size(), 1u);
  const fs::path file = files(dir_)[0];
  const std::string whole = readAll(file);
  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  const auto setFloat = [](std::string s, std::size_t at, float v) {
    std::memcpy(s.data() + at, &v, sizeof v);
    return s;
  };
  // Header: magic 8, key 8, height 4, count 4; then per glyph a code point and nine floats.
  constexpr std::size_t kFirstGlyph = 24, kU1 = 4 + 6 * 4;
  const Damage damages[] = {
      {"empty", [](std::string) { return std::string(); }},
      {"cut short", [](std::string s) { return s.substr(0, s.size() / 2); }},
      {"trailing bytes", [](std::string s) { return s + "extra"; }},
      {"another magic",
       [](std::string s) {
         s[0] = 'X';
         return s;
       }},
      {"another key",
       [](std::string s) {
         s[8] ^= 1;
         return s;
       }},
      {"a height that is not a power of two",
       [](std::string s) {
         s[16] = 3;
         s[17] = s[18] = s[19] = 0;
         return s;
       }},
      {"a glyph off the atlas",
       [&](std::string s) { return setFloat(std::move(s), kFirstGlyph + kU1, 7.0f); }},
      {"a glyph that is not a number",
       [&](std::string s) { return setFloat(std::move(s), kFirstGlyph + 4, std::nanf("")); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    writeAll(file, d.apply(whole));
    sc::Log::clear();
    sc::Font f;
    ASSERT_TRUE(f.load(path_));
    expectSame(f, baked_);
    EXPECT_EQ(linesWith("baking it again"), 1);
    EXPECT_EQ(readAll(file), whole) << "the file is whole again";
  }
}

}  // namespace

// The window starts its fonts' loads while its GL context is made: the load that takes one gets
// the same font as a load of its own, and a failure's line is said by the taker, on its thread.
TEST_F(FontCacheTest, a_load_started_ahead_gives_the_same_font_and_says_its_lines_when_taken) {
  const std::string missing = (dir_ / "no-such-font.ttf").string();
  struct Case {
    std::string path;
    bool loads;
  };
  for (const Case& c : {Case{path_, true}, Case{missing, false}}) {
    sc::Log::clear();
    sc::Font::loadAhead({c.path, ""});
    EXPECT_EQ(linesWith("cannot read the font"), 0) << c.path << ": said before it was taken";
    sc::Font ahead;
    EXPECT_EQ(ahead.load(c.path), c.loads) << c.path;
    EXPECT_EQ(linesWith("cannot read the font"), c.loads ? 0 : 1) << c.path;
    if (c.loads) expectSame(ahead, baked_);
    // Taken once: the next load is a load of its own, read back from the cache.
    sc::Font again;
    EXPECT_EQ(again.load(c.path), c.loads);
    if (c.loads) expectSame(again, baked_);
  }
}
