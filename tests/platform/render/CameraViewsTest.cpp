// Which cameras a frame draws, in what order and where: cameras a later clearing camera covers
// are left out, minimaps and overlays are kept.
#include "platform/render/Camera.h"
#include "platform/render/CameraViews.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace {

// The viewport is x, y, width and height as fractions of the window, and the default covers all of
// it.
sc::Camera& camera(sc::World& world, const char* name, float depth, int clearMode = sc::Camera::Sky,
                   glm::vec4 viewport = {0, 0, 1, 1}) {
  auto& c = world.createObject(name).addComponent<sc::Camera>();
  c.depth = depth;
  c.clearMode = clearMode;
  c.viewport = viewport;
  return c;
}

std::vector<std::string> drawn(const sc::World& world) {
  std::vector<std::string> names;
  for (const sc::CameraView& v : sc::cameraViews(world, {1280, 720}))
    names.push_back(v.camera->gameObject().name());
  return names;
}

using CameraViewsTest = sctest::TestWorld;

TEST_F(CameraViewsTest, a_camera_under_a_later_clearing_one_over_its_viewport_is_not_drawn) {
  struct Case {
    const char* what;
    int topClear;
    glm::vec4 topViewport, lowViewport;
    std::vector<std::string> expected;
  };
  // The lower camera is left out only when the top one clears and its viewport contains the lower
  // one's. The corner view ends at 0.8 + 0.19 = 0.99 across, so it lies within the full window.
  const glm::vec4 full{0, 0, 1, 1}, corner{0.8f, 0.45f, 0.19f, 0.33f};
  const std::vector<Case> cases = {
      {"sky over the whole window", sc::Camera::Sky, full, full, {"Top"}},
      {"solid colour over the whole window", sc::Camera::SolidColor, full, full, {"Top"}},
      {"a full-window camera over a minimap", sc::Camera::Sky, full, corner, {"Top"}},
      {"depth only: draws over what is there", sc::Camera::DepthOnly, full, full, {"Low", "Top"}},
      {"a minimap in a corner", sc::Camera::SolidColor, corner, full, {"Low", "Top"}},
      {"half the window", sc::Camera::Sky, {0, 0, 0.5f, 1}, full, {"Low", "Top"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case keeps the cameras of earlier cases out of the result.
    sc::World w;
    // Top is created first but has the greater depth, so the expected order can come only from
    // depth.
    camera(w, "Top", 1, c.topClear, c.topViewport);
    camera(w, "Low", 0, sc::Camera::Sky, c.lowViewport);
    EXPECT_EQ(drawn(w), c.expected);
  }
}

TEST_F(CameraViewsTest, cameras_go_in_depth_order_with_their_viewports_in_pixels) {
  camera(world, "Map", 2, sc::Camera::SolidColor, {0.75f, 0.5f, 0.25f, 0.5f});
  camera(world, "Chase", 0);
  sc::Camera& off = camera(world, "Switched off", 5);
  off.gameObject().setActive(false);
  // A viewport of zero width gives no view, so with the inactive camera also left out, two of the
  // four remain.
  camera(world, "Empty", 3, sc::Camera::SolidColor, {0.2f, 0.2f, 0.0f, 0.5f});
  const std::vector<sc::CameraView> views = sc::cameraViews(world, {1280, 720});
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(views[0].camera->gameObject().name(), "Chase");
  EXPECT_EQ(views[0].rect, glm::ivec4(0, 0, 1280, 720));
  EXPECT_EQ(views[1].camera->gameObject().name(), "Map");
  // 0.75 and 0.25 of 1280 are 960 and 320, and half of 720 is 360.
  EXPECT_EQ(views[1].rect, glm::ivec4(960, 360, 320, 360));
  // A window without any area yields no views at all.
  EXPECT_TRUE(sc::cameraViews(world, {0, 0}).empty());
}

}  // namespace
