// Runs under xvfb-run with the other window tests: the UI drawn over a small scene, read back.
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb {
  int r, g, b;
};

class UiRendererWindow : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display (run under xvfb-run)";
    sc::Log::setEcho(false);
    sc::WindowConfig cfg;
    cfg.width = 320;
    cfg.height = 180;
    cfg.vsync = false;
    std::string error;
    window = sc::Window::open(cfg, error);
    ASSERT_NE(window, nullptr) << error;
    render = &world.system<sc::RenderSystem>();
    ASSERT_TRUE(render->attach(window->pixelSize(), window->gles()));
  }
  void TearDown() override {
    if (render) render->detach();
  }

  // A red crate filling the middle of the view under a sky, and a canvas for the panels.
  void buildScene() {
    sc::GameObject& cam = world.createObject("Main Camera");
    cam.transform().setPosition({0, 1, -6});
    cam.transform().lookAt({0, 1, 0});
    cam.addComponent<sc::Camera>();
    sc::GameObject& box = world.createObject("Crate");
    box.transform().setPosition({0, 1, 0});
    box.transform().setLocalScale({3, 3, 3});
    box.addComponent<sc::MeshRenderer>().color = {0.9f, 0.1f, 0.1f, 1};
    canvas = &world.createObject("Canvas");
    canvas->addComponent<sc::Canvas>();
  }
  sc::GameObject& panel(const char* name, sc::GameObject& parent, glm::vec2 inset = {0, 0}) {
    sc::GameObject& o = world.createObject(name, &parent);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.offsetMin = inset;
    r.offsetMax = -inset;
    return o;
  }
  void frame() {
    world.step(0.02);
    glm::ivec2 size;
    rgba = window->readPixels(size);
    window->swap();
    w = size.x;
  }
  // x, y from the top-left corner.
  Rgb at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }

  sc::World world;
  std::unique_ptr<sc::Window> window;
  sc::RenderSystem* render = nullptr;
  sc::GameObject* canvas = nullptr;
  std::vector<std::uint8_t> rgba;
  int w = 0;
};

// A plain opaque rectangle over the whole window hides the scene, which is then not drawn at
// all; whatever lets the scene show through anywhere keeps it drawn.
TEST_F(UiRendererWindow, only_an_opaque_panel_over_the_whole_window_leaves_the_scene_out) {
  buildScene();
  struct Case {
    const char* what;
    std::string shape;
    float alpha;
    glm::vec2 inset;
    int fillMethod;
    float fill;
    bool button;
    bool hidden;
    glm::ivec2 through;  // where the scene shows, when it is drawn
  };
  const Case cases[] = {
      {"an opaque rectangle", "rect", 1.0f, {0, 0}, 0, 1.0f, false, true, {0, 0}},
      {"one past the window", "rect", 1.0f, {-40, -40}, 0, 1.0f, false, true, {0, 0}},
      {"a tap-anywhere button", "rect", 1.0f, {0, 0}, 0, 1.0f, true, true, {0, 0}},
      {"a translucent one", "rect", 0.9f, {0, 0}, 0, 1.0f, false, false, {160, 90}},
      {"rounded corners", "rounded", 1.0f, {0, 0}, 0, 1.0f, false, false, {0, 0}},
      {"short of the left edge", "rect", 1.0f, {30, 0}, 0, 1.0f, false, false, {1, 90}},
      {"a half-filled bar", "rect", 1.0f, {0, 0}, 1, 0.5f, false, false, {250, 10}},
      {"a fully filled bar", "rect", 1.0f, {0, 0}, 1, 1.0f, false, true, {0, 0}},
  };
  for (const Case& c : cases) {
    sc::GameObject& p = panel("Panel", *canvas, c.inset);
    auto& image = p.addComponent<sc::Image>();
    image.color = {0.05f, 0.6f, 0.2f, c.alpha};
    image.shape = c.shape;
    image.fillMethod = c.fillMethod;
    image.fillAmount = c.fill;
    if (c.button) p.addComponent<sc::Button>();
    frame();
    EXPECT_EQ(render->sceneHidden(), c.hidden) << c.what;
    EXPECT_EQ(render->meshesDrawn() == 0, c.hidden) << c.what;
    const Rgb mid = at(160, 90);
    if (c.hidden) {
      for (const Rgb px : {mid, at(0, 0), at(319, 179), at(319, 0), at(0, 179)}) {
        EXPECT_NEAR(px.r, 13, 1) << c.what;
        EXPECT_NEAR(px.g, 153, 1) << c.what;
        EXPECT_NEAR(px.b, 51, 1) << c.what;
      }
    } else {
      const Rgb px = at(c.through.x, c.through.y);
      EXPECT_GT(std::abs(px.r - 13) + std::abs(px.g - 153) + std::abs(px.b - 51), 15)
          << c.what << ": the scene shows";
    }
    p.setActive(false);
  }
}

// The panel's own text and what lies over it are drawn; what lies under it is not seen, and
// the scene comes back the frame the panel goes.
TEST_F(UiRendererWindow, a_covering_panel_keeps_what_is_over_it_and_the_scene_returns_after_it) {
  buildScene();
  sc::GameObject& under = panel("Under", *canvas);
  under.addComponent<sc::Image>().color = {1, 1, 0, 1};
  sc::GameObject& menu = panel("Menu", *canvas);
  menu.addComponent<sc::Image>().color = {0, 0, 0, 1};
  sc::GameObject& badge = world.createObject("Badge", &menu);
  auto& r = badge.addComponent<sc::UIRect>();
  r.anchorMin = r.anchorMax = r.pivot = {0, 0};
  r.size = {300, 300};
  badge.addComponent<sc::Image>().color = {0.1f, 0.2f, 0.9f, 1};
  auto& label = panel("Label", menu).addComponent<sc::Text>();
  label.text = "PAUSED";
  label.fontSize = 160;
  label.bold = true;

  frame();
  ASSERT_TRUE(render->sceneHidden());
  EXPECT_GT(at(5, 175).b, 200) << "the badge in the bottom-left corner";
  EXPECT_LT(at(300, 10).r, 5) << "the menu, not the yellow panel under it";
  EXPECT_LT(at(300, 10).g, 5);
  int bright = 0;
  for (int y = 60; y < 120; ++y)
    for (int x = 60; x < 260; ++x) bright += at(x, y).r > 200 && at(x, y).g > 200;
  EXPECT_GT(bright, 300) << "the label over the menu";

  menu.setActive(false);
  under.setActive(false);
  frame();
  EXPECT_FALSE(render->sceneHidden());
  EXPECT_GT(at(160, 90).r, 100) << "the crate again";
  EXPECT_LT(at(160, 90).g, at(160, 90).r / 2);
  EXPECT_GT(at(40, 8).b, at(40, 8).r + 20) << "the sky again";
}

}  // namespace

// A large box has its inside drawn by the plain-colour program and its frame by the distance
// program: over an even background the inside is one colour with no line where the two meet
// (nothing blended twice or left out), and its edges fade as a small box's do.
TEST_F(UiRendererWindow, a_large_box_is_drawn_as_a_small_one_is_without_seams) {
  sc::GameObject& cam = world.createObject("Main Camera");
  auto& camera = cam.addComponent<sc::Camera>();
  camera.clearMode = sc::Camera::SolidColor;
  camera.background = {0.2f, 0.2f, 0.2f, 1};
  canvas = &world.createObject("Canvas");
  canvas->addComponent<sc::Canvas>();
  // The canvas is 1920x1080 on a 320x180 window: six canvas units a pixel.
  const auto box = [&](const char* name, glm::vec2 at, glm::vec2 size, const char* shape,
                       float alpha) {
    sc::GameObject& o = world.createObject(name, canvas);
    auto& r = o.addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.position = at;
    r.size = size;
    auto& image = o.addComponent<sc::Image>();
    image.color = {0.9f, 0.8f, 0.1f, alpha};
    image.shape = shape;
  };
  struct Case {
    const char* shape;
    float alpha;
  };
  for (const Case c : {Case{"rect", 0.6f}, Case{"rounded", 0.6f}, Case{"rect", 1.0f}}) {
    const std::string what = std::string(c.shape) + " at " + std::to_string(c.alpha);
    box("Small", {60, 60}, {600, 600}, c.shape, c.alpha);           // 100x100 pixels
    box("Large", {900, 60}, {6 * 160, 6 * 150}, c.shape, c.alpha);  // 160x150 pixels
    frame();
    const int row = 179 - 10 - 50;  // halfway up both boxes, from the top
    const Rgb inside = at(150 + 80, row);
    for (int x = 150 + 4; x < 150 + 156; ++x)
      for (const int y : {row, 179 - 10 - 4, 179 - 10 - 146}) {
        const Rgb p = at(x, y);
        if (c.shape == std::string("rounded") && (x < 150 + 8 || x > 150 + 150)) continue;
        ASSERT_NEAR(p.r, inside.r, 1) << what << " at " << x << "," << y;
        ASSERT_NEAR(p.g, inside.g, 1) << what << " at " << x << "," << y;
      }
    for (int dx = -2; dx < 4; ++dx) {
      const Rgb small = at(10 + dx, row), large = at(150 + dx, row);
      EXPECT_NEAR(small.r, large.r, 1) << what << ": the left edge, " << dx;
      EXPECT_NEAR(small.g, large.g, 1) << what << ": the left edge, " << dx;
    }
    world.findAny("Small")->setActive(false);
    world.findAny("Large")->setActive(false);
    world.findAny("Small")->setName("Old");
    world.findAny("Large")->setName("Old");
  }
}
