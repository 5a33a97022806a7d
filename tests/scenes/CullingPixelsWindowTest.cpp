// Runs under xvfb-run (see CMakeLists.txt). What the renderer leaves out as unseen (meshes behind
// the buildings, rain drops that reach no pixel centre) must change no pixel: the shipped
// gameplay and robot scenes are drawn from places along the streets, at the crossings and from
// above, with the map over each place, once with that culling and once without, and the two
// pictures compared byte for byte.
#include "app/Session.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiInputSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Place {
  const char* what;
  glm::vec3 eye, look;
};

// The city's streets run along x and z = -240, -120, 0, 120, 240.
const Place kCityPlaces[] = {
    {"down Central Avenue at the chase camera's height", {0, 5, -60}, {0, 3, 60}},
    {"up Elm Street at eye height", {-120, 1.7f, 30}, {-120, 1.7f, -90}},
    {"across a crossing into the blocks", {120, 5, 120}, {170, 2, 170}},
    {"along Market Avenue", {60, 5, 0}, {-60, 4, 0}},
    {"over the roofs down a street", {-60, 30, -120}, {60, 0, -120}},
    {"from high above the middle", {0, 90, -80}, {0, 0, 20}},
    {"at a corner, looking past it", {-126, 2, -126}, {-60, 2, -200}},
};

class CullingPixels : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    sc::Log::setEcho(false);
    sc::Reachability::setOverride(false);
    sc::WindowConfig cfg;
    cfg.title = "Siren City culling test";
    cfg.vsync = false;
    std::string error;
    window_ = sc::Window::open(cfg, error).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no window (run under xvfb-run)";
    char dir[] = "/tmp/sirencity-culling-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dataDir_ = dir;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }

  // Loads scene with "levelno" at level, as the level selection does, and runs a few frames.
  bool load(app::Session& session, const char* scene, int level) {
    render_ = &session.world().system<sc::RenderSystem>();
    if (!render_->attach(window_->pixelSize(), window_->gles())) return false;
    session.world().system<sc::UiInputSystem>();
    std::string error;
    if (!session.readScenes(error) || !session.start(dataDir_, nullptr, error)) return false;
    sc::Prefs::setInt("levelno", level);
    const sc::SceneEntry* entry = session.resolve(scene);
    if (!entry || !session.scenes().loadNow(*entry)) return false;
    for (int i = 0; i < 10; ++i) session.world().step(1.0 / 30.0);
    return true;
  }
  // The perspective camera that fills the window over the others (a cut scene's, the chase or
  // the yard camera).
  static sc::Camera* mainCamera(sc::World& world) {
    sc::Camera* best = nullptr;
    for (sc::Camera* c : world.findComponents<sc::Camera>())
      if (!c->orthographic && c->viewport == glm::vec4(0, 0, 1, 1) &&
          (!best || c->depth > best->depth))
        best = c;
    return best;
  }
  // Draws the frame with and without culling; the number of bytes that differ.
  long compare(const std::string& what) {
    glm::ivec2 size;
    render_->setCulling(true);
    render_->render();
    const std::vector<std::uint8_t> culled = window_->readPixels(size);
    const int drawn = render_->meshesDrawn();
    render_->setCulling(false);
    render_->render();
    const std::vector<std::uint8_t> all = window_->readPixels(size);
    hidden_ += render_->meshesDrawn() - drawn;
    render_->setCulling(true);
    EXPECT_EQ(culled.size(), all.size()) << what;
    long differ = 0;
    for (std::size_t i = 0; i < culled.size() && i < all.size(); ++i) differ += culled[i] != all[i];
    return differ;
  }
  void detach() { render_->detach(); }

  static inline sc::Window* window_ = nullptr;
  sc::RenderSystem* render_ = nullptr;
  std::filesystem::path dataDir_;
  long hidden_ = 0;  // meshes left out, over every picture
};

TEST_F(CullingPixels, the_city_looks_the_same_from_every_place_with_its_hidden_parts_left_out) {
  for (int mission : {1, 9}) {
    app::Session session;
    ASSERT_TRUE(load(session, "gameplay", mission)) << "mission " << mission;
    sc::World& world = session.world();
    // Rain over the streets, as mission 1 has while driving.
    if (sc::GameObject* rain = world.findAny("RainFall")) {
      rain->setActive(true);
      for (int i = 0; i < 40; ++i) world.step(1.0 / 30.0);
    }
    // The map in its corner, as while driving.
    sc::GameObject* map = world.findAny("MapCamera");
    ASSERT_NE(map, nullptr);
    map->setActive(true);
    sc::Camera* cam = mainCamera(world);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(compare("the mission's own camera"), 0) << "mission " << mission;
    float heading = 0.0f;
    for (const Place& p : kCityPlaces) {
      cam->transform().setPosition(p.eye);
      cam->transform().lookAt(p.look);
      // The map straight above the place, turned a little more each time.
      map->transform().setPosition({p.eye.x, 60.0f, p.eye.z});
      map->transform().setEulerAngles({90.0f, heading += 35.0f, 0.0f});
      EXPECT_EQ(compare(p.what), 0) << "mission " << mission << ", " << p.what;
    }
    detach();
  }
  EXPECT_GT(hidden_, 1000) << "the places should hide much of the city";
}

TEST_F(CullingPixels, a_robot_yard_looks_the_same_all_round_with_its_hidden_parts_left_out) {
  for (int level : {1, 7}) {
    app::Session session;
    ASSERT_TRUE(load(session, "RobotLevels", level)) << "level " << level;
    sc::Camera* cam = mainCamera(session.world());
    ASSERT_NE(cam, nullptr);
    const glm::vec3 eye = cam->transform().position();
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
      cam->transform().setPosition(eye);
      cam->transform().setEulerAngles({10.0f, yaw, 0.0f});
      EXPECT_EQ(compare("yard"), 0) << "level " << level << ", yaw " << yaw;
    }
    detach();
  }
}

}  // namespace
