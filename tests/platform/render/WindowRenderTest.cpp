// Runs under xvfb-run (see CMakeLists.txt): opens a real window, renders a tiny scene and reads
// the screenshot back. Colour checks, not a golden image: drivers differ in the last bits.
#include "app/WindowLoop.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayRequest.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/StaticBatches.h"
#include "platform/render/Window.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Rgb {
  int r, g, b;
};

class Picture {
public:
  Picture() = default;
  explicit Picture(const std::string& path) {
    unsigned char* p = stbi_load(path.c_str(), &w, &h, nullptr, 3);
    if (p) pixels.assign(p, p + std::size_t(w) * std::size_t(h) * 3);
    stbi_image_free(p);
  }
  // x, y in pixels from the top-left corner, as image files count.
  Rgb at(int x, int y) const {
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  int w = 0, h = 0;
  std::vector<unsigned char> pixels;
};

class WindowRender : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display (run under xvfb-run)";
    sc::Log::setEcho(false);
    sc::Log::clear();
    shot = (std::filesystem::temp_directory_path() /
            ("sirencity-window-test-" + std::to_string(::getpid()) + ".png"))
               .string();
  }
  void TearDown() override { std::filesystem::remove(shot); }

  sc::GameObject& object(const char* name, glm::vec3 pos, sc::GameObject* parent = nullptr) {
    sc::GameObject& o = world.createObject(name, parent);
    o.transform().setPosition(pos);
    return o;
  }
  sc::UIRect& ui(const char* name, sc::GameObject& parent, glm::vec2 anchor, glm::vec2 size) {
    auto& r = world.createObject(name, &parent).addComponent<sc::UIRect>();
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    r.size = size;
    return r;
  }
  // A red box straight ahead under a sky, a magenta map view in the top-right corner, a green
  // square in the bottom-left corner and white text on a dark bar across the bottom.
  void buildScene() {
    sc::GameObject& cam = object("Main Camera", {0, 1, -6});
    cam.transform().lookAt({0, 1, 0});
    cam.addComponent<sc::Camera>();
    sc::GameObject& map = object("MapCamera", {0, 50, 0});
    map.transform().lookAt({0, 100, 0});
    auto& mc = map.addComponent<sc::Camera>();
    mc.clearMode = sc::Camera::SolidColor;
    mc.background = {1, 0, 1, 1};
    mc.viewport = {0.75f, 0.7f, 0.25f, 0.3f};
    mc.depth = 1;
    object("Sun", {0, 0, 0}).transform().setEulerAngles({50, -30, 0});
    world.findAny("Sun")->addComponent<sc::Light>();
    sc::GameObject& box = object("Crate", {0, 1, 0});
    box.transform().setLocalScale({3, 3, 3});
    auto& m = box.addComponent<sc::MeshRenderer>();
    m.color = {0.9f, 0.1f, 0.1f, 1};

    sc::GameObject& canvas = world.createObject("Canvas");
    canvas.addComponent<sc::Canvas>();
    ui("Green", canvas, {0, 0}, {300, 300}).gameObject().addComponent<sc::Image>().color = {
        0.1f, 0.9f, 0.2f, 1};
    sc::UIRect& bar = ui("Bar", canvas, {0.5f, 0}, {1200, 200});
    bar.gameObject().addComponent<sc::Image>().color = {0.05f, 0.05f, 0.1f, 1};
    auto& label = ui("Label", bar.gameObject(), {0.5f, 0.5f}, {1200, 200})
                      .gameObject()
                      .addComponent<sc::Text>();
    label.text = "MISSION COMPLETE";
    label.fontSize = 90;
    label.bold = true;
  }

  // A white box turned on its corner over black: only its slanted edges can be grey.
  void buildTiltedBox() {
    sc::GameObject& cam = object("Main Camera", {0, 0, -6});
    auto& c = cam.addComponent<sc::Camera>();
    c.clearMode = sc::Camera::SolidColor;
    c.background = {0, 0, 0, 1};
    sc::GameObject& box = object("Box", {0, 0, 0});
    box.transform().setLocalScale({3, 3, 3});
    box.transform().setLocalEulerAngles({0, 0, 30});
    auto& m = box.addComponent<sc::MeshRenderer>();
    m.emissive = true;
  }
  // Pixels of the tilted box (red above 240) and of its blended edges (red 21..234).
  static std::pair<int, int> whiteAndGrey(const Picture& p) {
    int white = 0, grey = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const int r = p.at(x, y).r;
        white += r > 240;
        grey += r > 20 && r < 235;
      }
    return {white, grey};
  }

  // A 320x180 window with the world's render system attached to it; nullptr (and a failure) when
  // it cannot be opened.
  std::unique_ptr<sc::Window> openWindow(int samples = 0) {
    sc::WindowConfig cfg;
    cfg.width = 320;
    cfg.height = 180;
    cfg.samples = samples;
    cfg.vsync = false;
    std::string error;
    auto window = sc::Window::open(cfg, error);
    if (!window) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    if (!world.system<sc::RenderSystem>().attach(window->pixelSize(), window->gles())) {
      ADD_FAILURE() << "the renderer does not attach";
      return nullptr;
    }
    return window;
  }
  // One frame of the world in the window, read back as the screenshot would be.
  Picture frame(sc::Window& window) {
    world.step(0.02);
    glm::ivec2 size;
    const std::vector<std::uint8_t> rgba = window.readPixels(size);
    window.swap();
    Picture p;
    p.w = size.x;
    p.h = size.y;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      p.pixels.insert(p.pixels.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return p;
  }

  // Renders three frames to the screenshot; with allShapes, first builds every UI program.
  int render(bool gles, bool allShapes = false, int samples = 0, bool fullscreen = false) {
    sc::GraphicsOptions g;
    g.antialiasing = samples >= 4   ? sc::Antialiasing::Msaa4
                     : samples >= 2 ? sc::Antialiasing::Msaa2
                                    : sc::Antialiasing::Off;
    return render(g, gles, allShapes, fullscreen);
  }
  int render(const sc::GraphicsOptions& graphics, bool gles = false, bool allShapes = false,
             bool fullscreen = false) {
    app::WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.fullscreen = fullscreen;
    o.graphics = graphics;
    o.sound = false;
    o.gles = gles;
    o.screenshot = shot;
    o.screenshotFrames = 3;
    o.fixedDt = 0.02;
    app::WindowLoop loop(world, o);
    std::string error;
    if (!loop.open(error)) {
      ADD_FAILURE() << error;
      return -1;
    }
    if (allShapes && !world.findSystem<sc::RenderSystem>()->prepareAll()) {
      ADD_FAILURE() << "a UI shape program does not build";
      return -1;
    }
    return loop.run();
  }

  sc::World world;
  std::string shot;
};

TEST_F(WindowRender, a_small_scene_renders_its_sky_mesh_map_view_and_ui_to_a_png) {
  buildScene();
  ASSERT_EQ(render(false), 0);
  const Picture p(shot);
  ASSERT_EQ(p.w, 320);
  ASSERT_EQ(p.h, 180);

  const Rgb sky = p.at(40, 8);
  EXPECT_GT(sky.b, sky.r + 20) << "sky at the top";
  EXPECT_GT(sky.b, 120);
  const Rgb crate = p.at(160, 80);
  EXPECT_GT(crate.r, 100) << "the crate in the middle";
  EXPECT_LT(crate.g, crate.r / 2);
  EXPECT_LT(crate.b, crate.r / 2);
  const Rgb map = p.at(300, 15);
  EXPECT_GT(map.r, 240);
  EXPECT_LT(map.g, 15);
  EXPECT_GT(map.b, 240);
  const Rgb green = p.at(10, 170);
  EXPECT_GT(green.g, 200);
  EXPECT_LT(green.r, 60);

  // The label: bright pixels on the dark bar (rows 163..179 at this size).
  int bright = 0, dark = 0;
  for (int y = 164; y < 179; ++y)
    for (int x = 70; x < 250; ++x) {
      const Rgb c = p.at(x, y);
      (c.r > 200 && c.g > 200 && c.b > 200 ? bright : dark) += c.r < 40 || c.r > 200;
    }
  EXPECT_GT(bright, 150) << "text shows";
  EXPECT_GT(dark, 300) << "on its bar";
}

TEST_F(WindowRender, every_shader_also_builds_on_a_gles_context) {
  buildScene();
  ASSERT_EQ(render(true, true), 0);
  const auto& lines = sc::Log::lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("render: OpenGL ES", 0) == 0;
  })) << "no GLES context was made";
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("shader") != std::string::npos;
  }));
  const Picture p(shot);
  const Rgb crate = p.at(160, 80);
  EXPECT_GT(crate.r, 100);
  EXPECT_LT(crate.g, crate.r / 2);
}

TEST_F(WindowRender, a_multisampled_frame_is_written_with_its_smoothed_edges) {
  buildTiltedBox();
  ASSERT_EQ(render(false, false, 4), 0);
  const Picture p(shot);
  ASSERT_EQ(p.w, 320);
  const auto [white, grey] = whiteAndGrey(p);
  EXPECT_GT(white, 3000) << "the box shows";
  EXPECT_GT(grey, 100) << "its edges are blended, as the window shows them";
}

// Each anti-aliasing choice and render scale draws the same scene, and the UI on top of it is
// laid out and drawn at the window's size whatever the scene's. One window for all of them.
TEST_F(WindowRender, every_antialiasing_choice_and_render_scale_draws_the_scene_and_its_ui) {
  buildScene();
  auto window = openWindow();
  ASSERT_NE(window, nullptr);
  auto& render = world.system<sc::RenderSystem>();
  const sc::GraphicsOptions cases[] = {
      {sc::Antialiasing::Off, 1.0f},        {sc::Antialiasing::EdgeFilter, 1.0f},
      {sc::Antialiasing::Msaa2, 1.0f},      {sc::Antialiasing::Msaa4, 0.75f},
      {sc::Antialiasing::EdgeFilter, 0.5f}, {sc::Antialiasing::Automatic, 1.0f},
  };
  for (const sc::GraphicsOptions& g : cases) {
    const std::string what =
        std::string(sc::antialiasingName(g.antialiasing)) + " at " + std::to_string(g.renderScale);
    render.setGraphics(g);
    const Picture p = frame(*window);
    ASSERT_EQ(p.w, 320) << what;
    ASSERT_EQ(p.h, 180) << what;
    const Rgb sky = p.at(40, 8);
    EXPECT_GT(sky.b, sky.r + 20) << what;
    const Rgb crate = p.at(160, 80);
    EXPECT_GT(crate.r, 100) << what;
    EXPECT_LT(crate.g, crate.r / 2) << what;
    const Rgb map = p.at(300, 15);
    EXPECT_GT(map.r, 230) << what;
    EXPECT_LT(map.g, 25) << what;
    const Rgb green = p.at(2, 177);
    EXPECT_GT(green.g, 200) << what << ": the UI reaches the window's corner";
    int bright = 0;
    for (int y = 164; y < 179; ++y)
      for (int x = 70; x < 250; ++x) {
        const Rgb c = p.at(x, y);
        bright += c.r > 200 && c.g > 200 && c.b > 200;
      }
    EXPECT_GT(bright, 150) << what << ": the label shows";
  }
  render.detach();
}

// The choice changes between two frames of one window (the settings panel applies it at once):
// off leaves the edges hard, the edge filter and multisampling blend them, and a smaller scale
// draws the scene smaller and stretches it over the whole window.
TEST_F(WindowRender, antialiasing_and_render_scale_change_between_frames_of_one_window) {
  buildTiltedBox();
  auto window = openWindow();
  ASSERT_NE(window, nullptr);
  auto& render = world.system<sc::RenderSystem>();
  const std::string renderer = window->description();
  const sc::Antialiasing automatic =
      sc::effectiveAntialiasing(sc::Antialiasing::Automatic, renderer);
  const struct {
    sc::GraphicsOptions options;
    sc::Antialiasing used;
    glm::ivec2 scene;
    int minGrey, maxGrey;
  } cases[] = {
      {{sc::Antialiasing::Off, 1.0f}, sc::Antialiasing::Off, {320, 180}, 0, 0},
      {{sc::Antialiasing::EdgeFilter, 1.0f}, sc::Antialiasing::EdgeFilter, {320, 180}, 60, 2000},
      {{sc::Antialiasing::Msaa4, 1.0f}, sc::Antialiasing::Msaa4, {320, 180}, 100, 2000},
      {{sc::Antialiasing::Off, 1.0f}, sc::Antialiasing::Off, {320, 180}, 0, 0},
      {{sc::Antialiasing::Msaa2, 0.5f}, sc::Antialiasing::Msaa2, {160, 90}, 100, 3000},
      {{sc::Antialiasing::Off, 0.5f}, sc::Antialiasing::Off, {160, 90}, 100, 3000},
      // Held to half size.
      {{sc::Antialiasing::Off, 0.1f}, sc::Antialiasing::Off, {160, 90}, 100, 3000},
      {{sc::Antialiasing::Automatic, 1.0f}, automatic, {320, 180}, 60, 2000},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(sc::antialiasingName(c.options.antialiasing)) + " at " +
                             std::to_string(c.options.renderScale);
    render.setGraphics(c.options);
    world.step(0.02);
    glm::ivec2 size;
    const std::vector<std::uint8_t> rgba = window->readPixels(size);
    window->swap();
    ASSERT_EQ(size, glm::ivec2(320, 180)) << what;
    EXPECT_EQ(render.antialiasingInUse(), c.used) << what;
    EXPECT_EQ(render.sceneSize(), c.scene) << what;
    EXPECT_EQ(render.graphics().antialiasing, c.options.antialiasing) << what;
    int white = 0, grey = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      white += rgba[i] > 240;
      grey += rgba[i] > 20 && rgba[i] < 235;
    }
    EXPECT_GT(white, 3000) << what << ": the box shows";
    EXPECT_GE(grey, c.minGrey) << what;
    EXPECT_LE(grey, c.maxGrey) << what;
  }
  render.detach();
}

// The edge filter only blends colours that meet near a pixel: drawn once without it and once
// with it, every channel of every pixel stays within what the plain frame holds round it, a pixel
// with nothing different near it is left exactly as it was, and the boxes' edges (one near an
// axis, one near a diagonal, where the filter's taps land differently) are blended. Below full
// scale the scene is filtered at its own size and then stretched, so the reach doubles.
TEST_F(WindowRender, the_edge_filter_blends_only_edges_and_only_with_colours_near_them) {
  sc::GameObject& cam = object("Main Camera", {0, 0, -6});
  auto& c = cam.addComponent<sc::Camera>();
  c.clearMode = sc::Camera::SolidColor;
  c.background = {0.1f, 0.2f, 0.9f, 1};
  const struct {
    float x, angle;
    sc::Color colour;
  } boxes[] = {{-1.8f, 6.0f, {1.0f, 0.55f, 0.05f, 1}}, {1.8f, 41.0f, {0.2f, 0.95f, 0.3f, 1}}};
  for (const auto& b : boxes) {
    sc::GameObject& box = object("Box", {b.x, 0, 0});
    box.transform().setLocalScale({2.2f, 2.2f, 2.2f});
    box.transform().setLocalEulerAngles({0, 0, b.angle});
    auto& m = box.addComponent<sc::MeshRenderer>();
    m.color = b.colour;
    m.emissive = true;
  }
  auto window = openWindow();
  ASSERT_NE(window, nullptr);
  auto& render = world.system<sc::RenderSystem>();
  const struct {
    float scale;
    int flatReach, rangeReach;  // in window pixels
  } cases[] = {{1.0f, 1, 2}, {0.5f, 3, 5}};
  for (const auto& k : cases) {
    const std::string what = "at scale " + std::to_string(k.scale);
    render.setGraphics({sc::Antialiasing::Off, k.scale});
    const Picture plain = frame(*window);
    render.setGraphics({sc::Antialiasing::EdgeFilter, k.scale});
    const Picture filtered = frame(*window);
    ASSERT_EQ(render.antialiasingInUse(), sc::Antialiasing::EdgeFilter) << what;
    ASSERT_EQ(plain.w, filtered.w) << what;
    ASSERT_EQ(plain.h, filtered.h) << what;
    const auto near = [&](int x, int y, int dx, int dy) {
      return plain.at(std::clamp(x + dx, 0, plain.w - 1), std::clamp(y + dy, 0, plain.h - 1));
    };
    const auto channel = [](const Rgb& p, int i) { return i == 0 ? p.r : i == 1 ? p.g : p.b; };
    int blended[2] = {0, 0}, outOfRange = 0, flatChanged = 0;
    for (int y = 0; y < plain.h; ++y)
      for (int x = 0; x < plain.w; ++x) {
        const Rgb was = plain.at(x, y), now = filtered.at(x, y);
        bool flat = true;
        for (int dy = -k.flatReach; dy <= k.flatReach; ++dy)
          for (int dx = -k.flatReach; dx <= k.flatReach; ++dx) {
            const Rgb q = near(x, y, dx, dy);
            flat = flat && q.r == was.r && q.g == was.g && q.b == was.b;
          }
        for (int i = 0; i < 3; ++i) {
          int lo = 255, hi = 0;
          for (int dy = -k.rangeReach; dy <= k.rangeReach; ++dy)
            for (int dx = -k.rangeReach; dx <= k.rangeReach; ++dx) {
              lo = std::min(lo, channel(near(x, y, dx, dy), i));
              hi = std::max(hi, channel(near(x, y, dx, dy), i));
            }
          outOfRange += channel(now, i) < lo - 1 || channel(now, i) > hi + 1;
        }
        const bool changed = now.r != was.r || now.g != was.g || now.b != was.b;
        flatChanged += flat && changed;
        if (changed) ++blended[x < plain.w / 2 ? 0 : 1];
      }
    EXPECT_EQ(outOfRange, 0) << what << ": a channel left the range of the colours round it";
    EXPECT_EQ(flatChanged, 0) << what << ": pixels with nothing different near them changed";
    EXPECT_GT(blended[0], 60) << what << ": the edges near an axis are blended";
    EXPECT_GT(blended[1], 60) << what << ": the edges near a diagonal are blended";
  }
  render.detach();
}

// A window that is itself multisampled cannot be blitted into: the scene is copied onto it by a
// drawn pass instead, whatever the choice.
TEST_F(WindowRender, a_multisampled_window_still_shows_the_scene_drawn_off_screen) {
  buildTiltedBox();
  auto window = openWindow(4);
  ASSERT_NE(window, nullptr);
  auto& render = world.system<sc::RenderSystem>();
  for (const sc::GraphicsOptions g : {sc::GraphicsOptions{sc::Antialiasing::Off, 0.5f},
                                      sc::GraphicsOptions{sc::Antialiasing::Msaa4, 1.0f},
                                      sc::GraphicsOptions{sc::Antialiasing::Msaa2, 0.75f}}) {
    render.setGraphics(g);
    const Picture p = frame(*window);
    const auto [white, grey] = whiteAndGrey(p);
    EXPECT_GT(white, 3000) << sc::antialiasingName(g.antialiasing) << " at " << g.renderScale;
    EXPECT_GT(grey, 60) << sc::antialiasingName(g.antialiasing) << " at " << g.renderScale;
  }
  render.detach();
}

// Merged groups draw the same picture as the instanced copies: a textured crate on a textured
// floor and an untextured one, lit and fogged the same (drivers may differ in the last bits).
TEST_F(WindowRender, merged_meshes_draw_the_same_picture_as_instanced_copies) {
  buildScene();
  world.findAny("Crate")->getComponent<sc::MeshRenderer>()->texture = "windows";
  sc::GameObject& floor = object("Floor", {0, -0.5f, 0});
  floor.transform().setLocalScale({20, 1, 20});
  auto& f = floor.addComponent<sc::MeshRenderer>();
  f.mesh = "plane";
  f.texture = "checker";
  f.textureScale = {4, 4};
  object("Second", {2.5f, 0.5f, 1}).addComponent<sc::MeshRenderer>().color = {0.2f, 0.3f, 0.9f, 1};
  auto window = openWindow();
  ASSERT_NE(window, nullptr);
  auto& render = world.system<sc::RenderSystem>();
  render.setGraphics({sc::Antialiasing::Off, 1.0f});
  const Picture plain = frame(*window);
  render.setBatching(true);
  Picture merged;
  for (int i = 0; i < sc::StaticBatches::kSettleFrames + 2; ++i) merged = frame(*window);
  EXPECT_EQ(render.meshesMerged(), 3) << "the crate, the floor and the second box";
  EXPECT_EQ(render.meshesDrawn(), 0) << "nothing left as an instanced copy";
  ASSERT_EQ(merged.pixels.size(), plain.pixels.size());
  int off = 0;
  for (std::size_t i = 0; i < plain.pixels.size(); ++i)
    off += std::abs(int(plain.pixels[i]) - int(merged.pixels[i])) > 8;
  EXPECT_LT(off, 60) << "channels more than 8 apart, of " << plain.pixels.size();
  render.detach();
}

// xvfb-run has no window manager to grow a full-screen window: the frame must still fill the
// whole screen (1280x720 here), laid out for that size and not for the size asked.
TEST_F(WindowRender, full_screen_without_a_window_manager_fills_the_screen_at_its_real_size) {
  buildScene();
  ASSERT_EQ(render(false, false, 0, true), 0);
  const Picture p(shot);
  ASSERT_EQ(p.w, 1280);
  ASSERT_EQ(p.h, 720);
  const Rgb map = p.at(1270, 10);
  EXPECT_GT(map.r, 240) << "the map view reaches the top-right corner";
  EXPECT_GT(map.b, 240);
  const Rgb green = p.at(10, 710);
  EXPECT_GT(green.g, 200) << "the green square sits in the bottom-left corner";
  const Rgb crate = p.at(640, 330);
  EXPECT_GT(crate.r, 100) << "the crate in the middle";
}

TEST(WindowModes, full_screen_toggles_back_to_the_window_size_and_the_window_keeps_a_minimum) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  struct Case {
    int width, height;
    glm::ivec2 minimum;
  };
  for (const Case c : {Case{1024, 700, {800, 600}}, Case{640, 480, {640, 480}}}) {
    sc::WindowConfig cfg;
    cfg.width = c.width;
    cfg.height = c.height;
    cfg.samples = 0;
    std::string error;
    auto w = sc::Window::open(cfg, error);
    ASSERT_NE(w, nullptr) << error;
    glm::ivec2 min;
    SDL_GetWindowMinimumSize(w->sdlWindow(), &min.x, &min.y);
    EXPECT_EQ(min, c.minimum) << c.width;
    EXPECT_FALSE(w->fullscreen());
    ASSERT_TRUE(w->setFullscreen(true, error)) << error;
    EXPECT_TRUE(w->fullscreen());
    EXPECT_EQ(w->size(), glm::ivec2(1280, 720)) << "the screen's size";
    ASSERT_TRUE(w->setFullscreen(false, error)) << error;
    EXPECT_FALSE(w->fullscreen());
    EXPECT_EQ(w->size(), glm::ivec2(c.width, c.height)) << "back to the window it was";
  }
}

// The window starts its video without Xlib's compose table, and leaves the environment as it
// found it: what the game starts later (a browser) keeps the player's own compose settings.
TEST(WindowModes, opening_leaves_the_compose_file_setting_as_it_was) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  for (const char* given : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
    if (given)
      setenv("XCOMPOSEFILE", given, 1);
    else
      unsetenv("XCOMPOSEFILE");
    sc::WindowConfig cfg;
    cfg.width = 320;
    cfg.height = 240;
    std::string error;
    auto w = sc::Window::open(cfg, error);
    ASSERT_NE(w, nullptr) << error;
    const char* now = std::getenv("XCOMPOSEFILE");
    if (given)
      EXPECT_STREQ(now, given);
    else
      EXPECT_EQ(now, nullptr) << "left set to " << now;
  }
  unsetenv("XCOMPOSEFILE");
}

}  // namespace

namespace {

// What the settings panel asks (window mode, vsync, graphics) reaches the window and the
// renderer at the next frame, and a window mode it changed is reported to be kept.
TEST_F(WindowRender, the_window_loop_applies_a_display_request_at_the_next_frame) {
  buildScene();
  app::WindowOptions o;
  o.width = 640;
  o.height = 360;
  o.sound = false;
  o.maxFrames = 2;
  std::vector<bool> kept;
  o.onFullscreenChanged = [&kept](bool on) { kept.push_back(on); };
  app::WindowLoop loop(world, o);
  std::string error;
  ASSERT_TRUE(loop.open(error)) << error;
  sc::DisplaySettings want = sc::DisplayRequest::current();
  EXPECT_FALSE(want.fullscreen) << "what the window opened with";
  want.fullscreen = true;
  want.vsync = false;
  want.graphics = {sc::Antialiasing::Off, 0.5f};
  sc::DisplayRequest::set(want);
  EXPECT_EQ(loop.run(), 0);
  EXPECT_EQ(kept, std::vector<bool>{true});
  const auto& render = world.system<sc::RenderSystem>();
  EXPECT_EQ(render.graphics().antialiasing, sc::Antialiasing::Off);
  EXPECT_EQ(render.sceneSize(), glm::ivec2(640, 360)) << "half the 1280x720 screen";
  EXPECT_TRUE(sc::DisplayRequest::current().fullscreen);
  sc::DisplayRequest::set(sc::DisplaySettings{});
}

}  // namespace
