/*
 * Checks how a font measures, wraps and lays out text, using a real system font that the fixture
 * loads anew for each test. An empty font path skips the fixture's tests, while the
 * unreadable-font test stands outside the fixture and so still runs. Positions are judged from the
 * outermost edges of the quads that layout returns.
 */
#include "platform/services/Log.h"
#include "platform/ui/Font.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FontTest : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string path = sc::Font::systemFontPath(false);
    if (path.empty()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    ASSERT_TRUE(font.load(path));
  }
  // Starts far below the coordinates used here, so an empty quad list returns -1e9 and fails the
  // position checks.
  static float right(const std::vector<sc::Font::Quad>& qs) {
    float r = -1e9f;
    for (const auto& q : qs) r = std::max(r, q.pixels.x + q.pixels.w);
    return r;
  }
  static float left(const std::vector<sc::Font::Quad>& qs) {
    float l = 1e9f;
    for (const auto& q : qs) l = std::min(l, q.pixels.x);
    return l;
  }
  sc::Font font;
};

TEST_F(FontTest, long_text_wraps_at_word_boundaries_within_the_width) {
  const std::string brief =
      "A car has crashed near the supermarket. Get there before the timer runs out!";
  const float px = 34.0f, width = 400.0f;
  const std::vector<std::string> lines = font.wrap(brief, px, width);
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  for (const std::string& l : lines) {
    EXPECT_LE(font.measure(l, px), width) << '"' << l << '"';
    EXPECT_NE(l.front(), ' ');
    // Rejoining with single spaces must rebuild the text exactly, so a word that is lost, doubled
    // or split in two shows up here.
    joined += (joined.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(joined, brief);
  EXPECT_EQ(font.wrap("one\ntwo", px, 0).size(), 2u) << "line breaks are kept";
}

TEST_F(FontTest, alignment_places_the_line_at_the_left_centre_or_right_of_the_box) {
  const sc::Rect box{100, 100, 800, 100};
  const auto l = font.layout("GAME OVER", 48, box, 0);
  const auto c = font.layout("GAME OVER", 48, box, 1);
  const auto r = font.layout("GAME OVER", 48, box, 2);
  ASSERT_FALSE(l.empty());
  EXPECT_NEAR(left(l), box.x, 6.0f);
  EXPECT_NEAR(right(r), box.x + box.w, 6.0f);
  EXPECT_NEAR((left(c) + right(c)) / 2, box.x + box.w / 2, 6.0f);
  // Vertically the line sits inside the box.
  for (const auto& q : c) {
    EXPECT_GE(q.pixels.y, box.y - 1);
    EXPECT_LE(q.pixels.y + q.pixels.h, box.y + box.h + 1);
  }
}

TEST_F(FontTest, text_scales_with_the_pixel_size_and_survives_broken_utf8) {
  EXPECT_NEAR(font.measure("Siren", 72), 2 * font.measure("Siren", 36), 0.5f);
  // The literal is split because a hex escape takes in all the hex digits after it: joined up, the
  // 500 would become part of the \xb9 escape.
  EXPECT_FALSE(font.layout("caf\xc3\xa9 \xe2\x82\xb9"
                           "500",
                           36, {0, 0, 500, 50}, 1)
                   .empty());
  // Three kinds of bad UTF-8: a lead byte followed by '(', a byte that is never valid, and a
  // sequence cut off by the end of the string.
  const std::string broken = "ok\xc3(\xff\xe2\x82";
  EXPECT_GT(font.measure(broken, 36), 0.0f);
  EXPECT_FALSE(font.layout(broken, 36, {0, 0, 500, 50}, 1).empty());
}

TEST(FontMissing, a_font_that_cannot_be_read_reports_it_and_lays_out_nothing) {
  sc::Log::setEcho(false);
  sc::Font f;
  EXPECT_FALSE(f.load("/nonexistent/font.ttf"));
  EXPECT_FALSE(f.loaded());
  EXPECT_TRUE(f.layout("text", 36, {0, 0, 100, 100}, 1).empty());
}

}  // namespace
