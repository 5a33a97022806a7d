// Runs under xvfb-run with the other window tests: when the render system shows its frames.
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// With a presenter, each frame is shown at the start of the next one's drawing, so the game's
// step runs while the driver draws: the presenter sees the frame before, never a half-drawn one,
// and a frame left waiting is shown once on request.
TEST(RenderSystemPresent, a_frame_is_shown_when_the_next_one_starts_drawing) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  sc::Log::setEcho(false);
  sc::WindowConfig cfg;
  cfg.width = 320;
  cfg.height = 180;
  cfg.vsync = false;
  std::string error;
  std::unique_ptr<sc::Window> window = sc::Window::open(cfg, error);
  ASSERT_NE(window, nullptr) << error;
  sc::World world;
  auto& render = world.system<sc::RenderSystem>();
  ASSERT_TRUE(render.attach(window->pixelSize(), window->gles()));

  // A full-window panel whose colour says which frame drew it.
  sc::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<sc::Canvas>();
  sc::GameObject& panel = world.createObject("Panel", &canvas);
  auto& rect = panel.addComponent<sc::UIRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  auto& image = panel.addComponent<sc::Image>();

  std::vector<int> shownRed;  // the red of the frame each present showed
  render.setPresenter([&] {
    glm::ivec2 size;
    const std::vector<std::uint8_t> rgba = window->readPixels(size);
    shownRed.push_back(rgba.empty() ? -1 : rgba[0]);
    window->swap();
  });
  const float reds[] = {0.2f, 0.6f, 1.0f};
  for (const float red : reds) {
    image.color = {red, 0, 0, 1};
    world.step(0.02);
    EXPECT_TRUE(render.framePending());
  }
  ASSERT_EQ(shownRed.size(), 2u) << "the first two frames, each when the next began";
  EXPECT_NEAR(shownRed[0], 51, 1);
  EXPECT_NEAR(shownRed[1], 153, 1);
  render.presentPending();
  render.presentPending();
  ASSERT_EQ(shownRed.size(), 3u) << "the last one, once";
  EXPECT_NEAR(shownRed[2], 255, 1);
  EXPECT_FALSE(render.framePending());

  render.setPresenter(nullptr);
  world.step(0.02);
  EXPECT_FALSE(render.framePending()) << "without a presenter the caller swaps";
  EXPECT_EQ(shownRed.size(), 3u);
  render.detach();
}

}  // namespace

namespace {

// Pipelined, a frame shows the scene drawn in the frame before under its own UI, and draws its
// own scene after for the next frame. The scene here is a camera's clear colour and the UI a
// panel in a corner, each a different red every frame, so a pixel of each says which frame drew
// it.
class RenderPipeline : public ::testing::Test {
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
    render->setPipelined(true);
    ASSERT_TRUE(render->attach(window->pixelSize(), window->gles()));

    sc::GameObject& cam = world.createObject("Main Camera");
    camera = &cam.addComponent<sc::Camera>();
    camera->clearMode = sc::Camera::SolidColor;
    sc::GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<sc::Canvas>();
    sc::GameObject& panel = world.createObject("Panel", &canvas);
    auto& rect = panel.addComponent<sc::UIRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.size = {400, 400};
    image = &panel.addComponent<sc::Image>();
    image->shape = "rect";
  }
  void TearDown() override {
    if (render) render->detach();
  }

  // One frame with the scene's red and the panel's red set to `red` (0..255); the reds the
  // window then holds in the scene (the middle) and in the panel (the top-left corner).
  std::pair<int, int> frame(int red) {
    camera->background = {float(red) / 255.0f, 0, 0, 1};
    image->color = {float(red) / 255.0f, 1, 0, 1};
    world.step(0.02);
    glm::ivec2 size;
    const std::vector<std::uint8_t> rgba = window->readPixels(size);
    window->swap();
    const auto redAt = [&](int x, int y) {
      return int(rgba[(std::size_t(y) * std::size_t(size.x) + std::size_t(x)) * 4]);
    };
    return {redAt(size.x / 2, size.y / 2), redAt(4, 4)};
  }

  sc::World world;
  std::unique_ptr<sc::Window> window;
  sc::RenderSystem* render = nullptr;
  sc::Camera* camera = nullptr;
  sc::Image* image = nullptr;
};

TEST_F(RenderPipeline, each_frame_shows_the_scene_of_the_frame_before_under_its_own_ui) {
  const struct {
    sc::GraphicsOptions graphics;
    bool pipelined;  // straight into the window there is no buffer to keep a scene in
  } cases[] = {
      {{sc::Antialiasing::EdgeFilter, 1.0f}, true}, {{sc::Antialiasing::Off, 0.5f}, true},
      {{sc::Antialiasing::Msaa4, 1.0f}, true},      {{sc::Antialiasing::EdgeFilter, 0.75f}, true},
      {{sc::Antialiasing::Off, 1.0f}, false},
  };
  int red = 10;
  for (const auto& c : cases) {
    const std::string what = std::string(sc::antialiasingName(c.graphics.antialiasing)) + " at " +
                             std::to_string(c.graphics.renderScale);
    render->setGraphics(c.graphics);
    // A new choice keeps no scene: its first frame draws its own.
    const auto [scene0, ui0] = frame(red += 10);
    EXPECT_NEAR(scene0, red, 1) << what << ": the first frame";
    EXPECT_NEAR(ui0, red, 1) << what;
    for (int i = 0; i < 3; ++i) {
      const auto [scene, ui] = frame(red += 10);
      EXPECT_NEAR(scene, c.pipelined ? red - 10 : red, 1) << what << ", frame " << i + 2;
      EXPECT_NEAR(ui, red, 1) << what << ", frame " << i + 2;
    }
  }
}

// The pixels of a still scene are the same drawn either way: only when they are drawn changes.
TEST_F(RenderPipeline, a_still_scene_looks_the_same_pipelined_as_drawn_in_order) {
  camera->clearMode = sc::Camera::Sky;
  sc::GameObject& box = world.createObject("Box");
  box.transform().setPosition({0, 0, 6});
  box.transform().setLocalEulerAngles({20, 30, 10});
  box.transform().setLocalScale({2, 2, 2});
  box.addComponent<sc::MeshRenderer>().color = {0.2f, 0.4f, 0.9f, 1};
  image->color = {0.9f, 0.8f, 0.1f, 0.6f};
  for (const sc::GraphicsOptions g : {sc::GraphicsOptions{sc::Antialiasing::EdgeFilter, 1.0f},
                                      sc::GraphicsOptions{sc::Antialiasing::Msaa2, 0.75f}}) {
    render->setGraphics(g);
    const auto picture = [&] {
      world.step(0.02);
      glm::ivec2 size;
      std::vector<std::uint8_t> rgba = window->readPixels(size);
      window->swap();
      return rgba;
    };
    render->setPipelined(false);
    const std::vector<std::uint8_t> inOrder = picture();
    render->setPipelined(true);
    picture();
    const std::vector<std::uint8_t> pipelined = picture();
    ASSERT_EQ(pipelined.size(), inOrder.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < inOrder.size(); ++i) differ += inOrder[i] != pipelined[i];
    EXPECT_EQ(differ, 0u) << sc::antialiasingName(g.antialiasing) << ": bytes that differ";
  }
}

// A frame that draws no scene (a menu covering the window) keeps none: the next one with a
// scene draws its own rather than one from before the menu.
TEST_F(RenderPipeline, a_frame_under_a_covering_menu_keeps_no_scene_for_the_next) {
  render->setGraphics({sc::Antialiasing::EdgeFilter, 1.0f});
  frame(40);
  frame(60);
  sc::GameObject& cover = world.createObject("Cover", world.findAny("Canvas"));
  auto& rect = cover.addComponent<sc::UIRect>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  cover.addComponent<sc::Image>().color = {0, 0, 1, 1};
  frame(80);
  EXPECT_TRUE(render->sceneHidden());
  cover.setActive(false);
  const auto [scene, ui] = frame(100);
  EXPECT_FALSE(render->sceneHidden());
  EXPECT_NEAR(scene, 100, 1) << "its own scene, not the one from before the menu";
  EXPECT_NEAR(ui, 100, 1);
}

}  // namespace

namespace {

// A scene made at a frame's end is first drawn in the next frame, which must show that scene's
// picture, not the one kept from the scene before it.
TEST(RenderPipelineScenes, the_first_frame_of_a_new_scene_draws_its_own_scene) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "no display (run under xvfb-run)";
  sc::Log::setEcho(false);
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("sirencity-pipeline-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& [file, colour] :
       {std::pair{"first.json", "#400000"}, {"second.json", "#a00000"}})
    std::ofstream(dir / file) << R"({ "objects": [ { "name": "Camera", "components": [
      { "type": "Camera", "clearMode": 1, "background": ")"
                              << colour << R"(" } ] } ] })";
  sc::World world;
  sc::SceneRegistry reg;
  reg.dir = dir;
  reg.add({"first.json", 0, {"First"}});
  reg.add({"second.json", 1, {"Second"}});
  auto& scenes = world.system<sc::SceneManager>();
  scenes.setRegistry(reg);
  sc::WindowConfig cfg;
  cfg.width = 160;
  cfg.height = 120;
  cfg.vsync = false;
  std::string error;
  std::unique_ptr<sc::Window> window = sc::Window::open(cfg, error);
  ASSERT_NE(window, nullptr) << error;
  auto& render = world.system<sc::RenderSystem>();
  render.setPipelined(true);
  render.setGraphics({sc::Antialiasing::EdgeFilter, 1.0f});
  ASSERT_TRUE(render.attach(window->pixelSize(), window->gles()));
  ASSERT_TRUE(scenes.loadNow(*scenes.registry().byIndex(0)));
  const auto middleRed = [&] {
    world.step(0.02);
    glm::ivec2 size;
    const std::vector<std::uint8_t> rgba = window->readPixels(size);
    window->swap();
    return int(rgba[(std::size_t(size.y / 2) * std::size_t(size.x) + std::size_t(size.x / 2)) * 4]);
  };
  middleRed();
  EXPECT_NEAR(middleRed(), 0x40, 1) << "the first scene, kept and shown again";
  ASSERT_TRUE(scenes.load(1));
  middleRed();  // the second scene is made at this frame's end, which draws nothing
  EXPECT_NEAR(middleRed(), 0xa0, 1) << "the second scene's own picture";
  render.detach();
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
