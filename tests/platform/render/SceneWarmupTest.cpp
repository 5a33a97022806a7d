// Runs in the window tests' program (a display is needed): a scene held at its loading gate is
// got ready behind the panel's frames, so its first frame builds nothing, and the panel's
// picture never shows the warm-up's draws; a first frame that only clears builds no 3D program.
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class SceneWarmupTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
      GTEST_SKIP() << "no display (run under xvfb-run)";
    sc::Log::setEcho(false);
    sc::Log::clear();
    dir = fs::temp_directory_path() / ("sirencity-warmup-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The panel is one flat colour; the city has three meshes with three textures.
    std::ofstream(dir / "panel.json") << R"({ "objects": [ { "name": "Panel Camera",
      "components": [ { "type": "Camera", "clearMode": 1, "background": "#2040c0" } ] } ] })";
    std::ofstream(dir / "city.json") << R"({ "objects": [
      { "name": "Camera", "position": [0, 0, -6],
        "components": [ { "type": "Camera", "clearMode": 1, "background": "#000000" } ] },
      { "name": "Wall", "position": [-1.5, 0, 0],
        "components": [ { "type": "MeshRenderer", "texture": "brick" } ] },
      { "name": "Lawn", "position": [0, 0, 0],
        "components": [ { "type": "MeshRenderer", "mesh": "cylinder", "texture": "grass" } ] },
      { "name": "Tower", "position": [1.5, 0, 0], "active": false,
        "components": [ { "type": "MeshRenderer", "mesh": "sphere", "texture": "windows" } ] } ] })";
    sc::SceneRegistry reg;
    reg.dir = dir;
    reg.add({"panel.json", 0, {"Panel"}});
    reg.add({"city.json", 1, {"City"}});
    scenes().setRegistry(reg);
    sc::WindowConfig cfg;
    cfg.width = 160;
    cfg.height = 120;
    cfg.vsync = false;
    cfg.gles = gles();
    std::string error;
    window = sc::Window::open(cfg, error);
    ASSERT_TRUE(window) << error;
    ASSERT_TRUE(render().attach(window->pixelSize(), window->gles()));
    ASSERT_TRUE(scenes().loadNow(*scenes().registry().byIndex(0)));
  }
  void TearDown() override {
    if (window) render().detach();
    window.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  virtual bool gles() const { return false; }
  sc::SceneManager& scenes() { return world.system<sc::SceneManager>(); }
  sc::RenderSystem& render() { return world.system<sc::RenderSystem>(); }
  // One frame drawn; true when every pixel of it is the panel's colour.
  bool frameShowsOnlyThePanel() {
    world.step(0.02);
    glm::ivec2 size;
    const std::vector<std::uint8_t> rgba = window->readPixels(size);
    window->swap();
    for (std::size_t i = 0; i < rgba.size(); i += 4)
      if (std::abs(rgba[i] - 0x20) > 2 || std::abs(rgba[i + 1] - 0x40) > 2 ||
          std::abs(rgba[i + 2] - 0xc0) > 2)
        return false;
    return !rgba.empty();
  }

  sc::World world;
  fs::path dir;
  std::unique_ptr<sc::Window> window;
};

// Against a plain load, which has no gate to wait at: its first frame builds what it draws.
TEST_P(SceneWarmupTest,
       a_scene_that_waited_at_its_gate_draws_its_first_frame_with_nothing_to_build) {
  const bool gated = GetParam();
  if (gated) {
    std::shared_ptr<sc::AsyncLoad> load = scenes().loadAsync("City");
    load->setActivationAllowed(false);
    for (int frames = 0; load->progress() < 0.9f && frames < 30; ++frames)
      EXPECT_TRUE(frameShowsOnlyThePanel()) << "frame " << frames;
    ASSERT_FLOAT_EQ(load->progress(), 0.9f);
    for (int i = 0; i < 60 && render().warmupQueued() > 0; ++i)
      EXPECT_TRUE(frameShowsOnlyThePanel()) << "the warm-up drew on the panel, frame " << i;
    EXPECT_EQ(render().warmupQueued(), 0u);
    EXPECT_TRUE(frameShowsOnlyThePanel()) << "the frame after the warm-up";
    load->setActivationAllowed(true);
  } else {
    ASSERT_TRUE(scenes().load("City"));
  }
  world.step(0.02);  // makes the city, whose first picture is the next frame's
  ASSERT_EQ(scenes().currentName(), "City");
  EXPECT_FALSE(frameShowsOnlyThePanel()) << "the city shows";
  if (gated) {
    EXPECT_EQ(render().builtInLastFrame(), 0);
  } else {
    // The box, the cylinder, the brick and the grass; the inactive tower draws nothing.
    EXPECT_GE(render().builtInLastFrame(), 4);
  }
  EXPECT_EQ(render().warmupQueued(), 0u);
}

// Paints its object's camera green as it starts, as a chase camera places itself.
class PaintOnStart : public sc::Component {
public:
  static void describe(sc::TypeBuilder<PaintOnStart>&) {}
  void onStart() override { getComponent<sc::Camera>()->background = {0.0f, 1.0f, 0.0f, 1.0f}; }
};
SC_REGISTER_COMPONENT(PaintOnStart)

// The frame that makes a scene has started none of its components, so it draws nothing: the
// last picture stays waiting for the presenter, and the scene's first picture, drawn the frame
// after, is of it started (never its camera's unstarted black).
TEST_P(SceneWarmupTest, a_new_scene_is_first_drawn_started_and_the_last_picture_stays_meanwhile) {
  std::ofstream(dir / "city.json") << R"({ "objects": [ { "name": "Camera",
    "components": [ { "type": "Camera", "clearMode": 1, "background": "#000000" },
                    { "type": "PaintOnStart" } ] } ] })";
  int presented = 0;
  render().setPresenter([&] {
    ++presented;
    window->swap();
  });
  const auto centre = [&] {
    glm::ivec2 size;
    const std::vector<std::uint8_t> rgba = window->readPixels(size);
    const std::size_t at = (std::size_t(size.y / 2) * std::size_t(size.x) + size.x / 2) * 4;
    return rgba.size() > at + 2 ? glm::ivec3(rgba[at], rgba[at + 1], rgba[at + 2]) : glm::ivec3(-1);
  };
  world.step(0.02);
  ASSERT_TRUE(render().framePending());
  EXPECT_EQ(centre(), glm::ivec3(0x20, 0x40, 0xc0)) << "the panel";
  std::shared_ptr<sc::AsyncLoad> load;
  if (GetParam()) {
    load = scenes().loadAsync("City");
    load->setActivationAllowed(false);
    for (int i = 0; i < 30 && load->progress() < 0.9f; ++i) world.step(0.02);
    load->setActivationAllowed(true);
  } else {
    ASSERT_TRUE(scenes().load("City"));
  }
  const int before = presented;
  world.step(0.02);
  ASSERT_EQ(scenes().currentName(), "City");
  EXPECT_EQ(presented, before) << "the frame that made the city showed a picture";
  EXPECT_TRUE(render().framePending());
  EXPECT_EQ(centre(), glm::ivec3(0x20, 0x40, 0xc0)) << "the panel waits to be shown";
  world.step(0.02);
  EXPECT_EQ(presented, before + 1);
  EXPECT_EQ(centre(), glm::ivec3(0x00, 0xff, 0x00)) << "the city's first picture, started";
  render().setPresenter({});
}

// The splash's first frame is only a clear: it waits for none of the 3D programs, which later
// frames build one each; a first frame with a mesh builds them at once and shows it.
// The warm-up's own target and draws on a GLES 3.0 context, gated as above.
class GlesWarmup : public SceneWarmupTest {
protected:
  bool gles() const override { return true; }
};

TEST_P(GlesWarmup, a_gated_scene_draws_its_first_frame_with_nothing_to_build_on_gles) {
  ASSERT_TRUE(window->gles()) << "no GLES context was made";
  std::shared_ptr<sc::AsyncLoad> load = scenes().loadAsync("City");
  load->setActivationAllowed(false);
  for (int i = 0; i < 90 && (load->progress() < 0.9f || render().warmupQueued() > 0); ++i)
    EXPECT_TRUE(frameShowsOnlyThePanel()) << "frame " << i;
  EXPECT_EQ(render().warmupQueued(), 0u);
  load->setActivationAllowed(true);
  world.step(0.02);
  EXPECT_FALSE(frameShowsOnlyThePanel()) << "the city shows";
  EXPECT_EQ(render().builtInLastFrame(), 0);
  EXPECT_TRUE(
      std::none_of(sc::Log::lines().begin(), sc::Log::lines().end(),
                   [](const std::string& l) { return l.find("shader") != std::string::npos; }));
}

INSTANTIATE_TEST_SUITE_P(Gles, GlesWarmup, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool>&) { return "gles"; });

class FirstFrame : public SceneWarmupTest {};

TEST_P(FirstFrame, builds_the_scene_programs_only_when_it_draws_with_them) {
  const bool mesh = GetParam();
  if (mesh) {
    ASSERT_TRUE(scenes().loadNow(*scenes().registry().byIndex(1)));
  }
  sc::RenderSystem& r = render();
  ASSERT_FALSE(r.sceneProgramsBuilt());
  EXPECT_EQ(frameShowsOnlyThePanel(), !mesh);
  EXPECT_EQ(r.sceneProgramsBuilt(), mesh);
  for (int i = 0; i < 10 && !r.sceneProgramsBuilt(); ++i)
    EXPECT_TRUE(frameShowsOnlyThePanel()) << "frame " << i;
  EXPECT_TRUE(r.sceneProgramsBuilt());
  EXPECT_TRUE(r.prepareAll());
}

INSTANTIATE_TEST_SUITE_P(Gate, SceneWarmupTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "gated" : "plain";
                         });

INSTANTIATE_TEST_SUITE_P(Scene, FirstFrame, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "with_a_mesh" : "only_a_clear";
                         });

}  // namespace
