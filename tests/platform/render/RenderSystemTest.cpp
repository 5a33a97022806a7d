// Runs under xvfb-run with the other window tests: when the render system shows its frames.
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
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
