/*
 * Builds small canvas trees, lays them out for several window sizes and compares the resulting
 * pixel rectangles. A canvas first gets a scale and a size in its own units from the window;
 * anchors and offsets are then resolved inside the parent in those units and multiplied by the
 * scale. Pixels count from the bottom-left corner with y upwards, so a rectangle's y is its lower
 * edge. The last test checks the drawing order and what is left out.
 */
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace {

using sc::Rect;

class UiLayoutTest : public sctest::TestWorld {
protected:
  // Pivot, size, position and offsets stay at their defaults; callers set those they need through
  // the returned reference.
  sc::UIRect& element(const char* name, sc::GameObject& parent, glm::vec2 anchorMin,
                      glm::vec2 anchorMax) {
    auto& r = world.createObject(name, &parent).addComponent<sc::UIRect>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    return r;
  }
  sc::GameObject& canvas(const char* name, int order = 0) {
    sc::GameObject& o = world.createObject(name);
    o.addComponent<sc::Canvas>().sortOrder = order;
    return o;
  }
  // Collects afresh on each call, so one tree can be measured at several window sizes. An element
  // that is not found records a failure without stopping the test, and the empty rectangle lets
  // the caller carry on.
  Rect pixelsOf(const sc::GameObject& o, glm::vec2 screen) {
    for (const sc::UiElement& e : sc::UiLayout::collect(world, screen))
      if (e.object == &o) return e.pixels;
    ADD_FAILURE() << o.name() << " was not laid out";
    return {};
  }
};

// The tolerance absorbs the rounding in scales such as 2/3 and 1.118034.
void expectRect(const Rect& r, const Rect& want) {
  EXPECT_NEAR(r.x, want.x, 0.01f);
  EXPECT_NEAR(r.y, want.y, 0.01f);
  EXPECT_NEAR(r.w, want.w, 0.01f);
  EXPECT_NEAR(r.h, want.h, 0.01f);
}

TEST(CanvasFit, scales_halfway_between_width_and_height_and_spans_the_window) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
    glm::vec2 size;
  };
  // Halfway is the geometric mean of the two ratios, not the arithmetic one: 2400/1920 = 1.25 and
  // 1080/1080 = 1 give sqrt(1.25) = 1.118, not 1.125. The size is the window divided by the scale,
  // so 2400 / 1.118034 = 2146.6 units. For the square window, sqrt(0.5625 * 1) = 0.75 and 1080 /
  // 0.75 = 1440.
  const Case cases[] = {
      {{1920, 1080}, 0.5f, 1.0f, {1920, 1080}},
      {{1280, 720}, 0.5f, 2.0f / 3.0f, {1920, 1080}},
      {{3840, 2160}, 0.5f, 2.0f, {1920, 1080}},
      // 20:9 phone: between 1.25 (width) and 1.0 (height).
      {{2400, 1080}, 0.5f, 1.118034f, {2146.6252f, 965.9814f}},
      {{1080, 1080}, 0.5f, 0.75f, {1440, 1440}},
      {{2400, 1080}, 0.0f, 1.25f, {1920, 864}},
      {{2400, 1080}, 1.0f, 1.0f, {2400, 1080}},
  };
  for (const Case& c : cases) {
    const sc::CanvasFit f = sc::UiLayout::fit(c.screen, {1920, 1080}, c.match);
    EXPECT_NEAR(f.scale, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    EXPECT_NEAR(f.size.x, c.size.x, 0.05f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(f.size.y, c.size.y, 0.05f) << c.screen.x << "x" << c.screen.y;
  }
}

// Both ratios are 0 here, and a scale of 0 could not be divided by to get the canvas size, so the
// scale falls back to 1.
TEST(CanvasFit, a_zero_sized_window_keeps_the_reference_scale) {
  const sc::CanvasFit f = sc::UiLayout::fit({0, 0}, {1920, 1080});
  EXPECT_EQ(f.scale, 1.0f);
}

TEST_F(UiLayoutTest, a_corner_button_keeps_its_margin_and_scales_with_the_window) {
  sc::GameObject& root = canvas("Canvas");
  sc::UIRect& pause = element("PauseButton", root, {0, 1}, {0, 1});
  pause.pivot = {0, 1};
  pause.position = {30, -30};
  pause.size = {110, 110};
  const float k = 2.0f / 3.0f;
  // Anchor and pivot are both the top-left corner, so the top edge is 30 below the window's top
  // and the lower edge another 110 down: 1080 - 30 - 110 = 1080 - 140.
  expectRect(pixelsOf(pause.gameObject(), {1920, 1080}), {30, 1080 - 140, 110, 110});
  expectRect(pixelsOf(pause.gameObject(), {1280, 720}), {30 * k, 720 - 140 * k, 110 * k, 110 * k});
  // On a wide phone the button stays in the top-left corner, not in the reference's.
  const float s = 1.118034f;
  expectRect(pixelsOf(pause.gameObject(), {2400, 1080}),
             {30 * s, 1080 - 140 * s, 110 * s, 110 * s});
}

TEST_F(UiLayoutTest, stretched_panels_follow_the_window_and_children_sit_inside_their_parent) {
  sc::GameObject& root = canvas("Canvas");
  sc::UIRect& panel = element("Panel", root, {0, 0}, {1, 1});
  // With stretched anchors the offsets move the lower-left and upper-right corners, so an inset on
  // the upper right is negative: the width is 1920 - 100 - 100 = 1720.
  panel.offsetMin = {100, 50};
  panel.offsetMax = {-100, -50};
  // Anchored along the panel's bottom edge only: the width follows the panel, while the height
  // comes entirely from the offsets, 80 - 0.
  sc::UIRect& bar = element("Bar", panel.gameObject(), {0, 0}, {1, 0});
  bar.pivot = {0.5f, 0};
  bar.offsetMin = {0, 0};
  bar.offsetMax = {0, 80};
  sc::UIRect& centred = element("Label", panel.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f});
  centred.size = {200, 40};

  expectRect(pixelsOf(panel.gameObject(), {1920, 1080}), {100, 50, 1720, 980});
  expectRect(pixelsOf(bar.gameObject(), {1920, 1080}), {100, 50, 1720, 80});
  // The panel's centre is (960, 540); half of 200 by 40 back from it gives (860, 520).
  expectRect(pixelsOf(centred.gameObject(), {1920, 1080}), {860, 520, 200, 40});
  // 1080x1080: the canvas is 1440 units square at 0.75 pixels a unit.
  expectRect(pixelsOf(panel.gameObject(), {1080, 1080}), {75, 37.5f, 1080 - 150, 1080 - 75});
  // At 0.75 the label's 200 by 40 units become 150 by 30 pixels round the window's centre at 540.
  expectRect(pixelsOf(centred.gameObject(), {1080, 1080}), {540 - 75, 540 - 15, 150, 30});
}

// The canvas always spans the window: if its own 10 by 10 rectangle counted, Full would shrink to
// that size.
TEST_F(UiLayoutTest, a_ui_rect_on_the_canvas_object_itself_does_not_move_its_children) {
  sc::GameObject& root = canvas("Canvas");
  root.addComponent<sc::UIRect>().size = {10, 10};
  sc::UIRect& full = element("Full", root, {0, 0}, {1, 1});
  expectRect(pixelsOf(full.gameObject(), {1280, 720}), {0, 0, 1280, 720});
}

std::vector<std::string> namesOf(const std::vector<sc::UiElement>& els) {
  std::vector<std::string> out;
  for (const auto& e : els) out.push_back(e.object->name());
  return out;
}

// Top is created before Bottom but has the higher sort order, so creation order alone would fail
// this test. Within a canvas a parent precedes its children, and a child precedes its parent's
// next sibling, hence b1a before b2.
TEST_F(UiLayoutTest, elements_come_back_to_front_by_canvas_order_then_depth_first) {
  sc::GameObject& top = canvas("Top", 5);
  sc::GameObject& bottom = canvas("Bottom", 0);
  element("t1", top, {0, 0}, {1, 1});
  sc::UIRect& b1 = element("b1", bottom, {0, 0}, {1, 1});
  element("b1a", b1.gameObject(), {0, 0}, {1, 1});
  element("b2", bottom, {0, 0}, {1, 1});
  sc::UIRect& hidden = element("hidden", bottom, {0, 0}, {1, 1});
  element("hiddenChild", hidden.gameObject(), {0, 0}, {1, 1});
  // Only the parent is switched off; hiddenChild must drop out with it.
  hidden.gameObject().setActive(false);
  // A plain object between rectangles passes its children through.
  sc::GameObject& group = world.createObject("group", &top);
  element("t2", group, {0, 0}, {1, 1});
  sc::GameObject& off = canvas("Off", 9);
  element("o1", off, {0, 0}, {1, 1});
  // With order 9 this canvas would come last if it were active; neither it nor its child may be
  // listed.
  off.setActive(false);

  // The canvas objects are listed too, each ahead of its contents, whereas group, which has no
  // rectangle, is not.
  EXPECT_THAT(namesOf(sc::UiLayout::collect(world, {1920, 1080})),
              ::testing::ElementsAre("Bottom", "b1", "b1a", "b2", "Top", "t1", "t2"));
}

}  // namespace
