/*
 * Runs a water object through 0.02 s frames and reads the scroll back as the renderer's "_MainTex"
 * offset. The scroll follows game time, and a missing renderer costs one log line.
 */
#include "ambient/WaterAnim.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using game::WaterAnim;

class WaterAnimTest : public sctest::TestWorld {
protected:
  sc::MeshRenderer& water() {
    sc::GameObject& o = world.createObject("water");
    auto& r = o.addComponent<sc::MeshRenderer>();
    o.addComponent<WaterAnim>().thisRenderer = &r;
    return r;
  }
};

TEST_F(WaterAnimTest, the_texture_moves_one_width_every_three_seconds_along_its_first_axis) {
  sc::MeshRenderer& r = water();
  // 75 frames are 1.5 s, half of the three seconds, so the offset is 0.5; at 3 s it reads 1.0, not
  // wrapped back to 0.
  frames(75);
  EXPECT_NEAR(r.textureOffset("_MainTex").x, 0.5f, 1e-4f);
  frames(75);
  EXPECT_NEAR(r.textureOffset("_MainTex").x, 1.0f, 1e-4f);
  EXPECT_EQ(r.textureOffset("_MainTex").y, 0.0f);
}

TEST_F(WaterAnimTest, a_frozen_game_stops_the_scroll) {
  sc::MeshRenderer& r = water();
  frames(30);
  const float before = r.textureOffset("_MainTex").x;
  world.clock().setTimeScale(0);
  frames(30);
  EXPECT_EQ(r.textureOffset("_MainTex").x, before);
}

TEST_F(WaterAnimTest, without_a_renderer_it_logs_one_line_and_carries_on) {
  world.createObject("pond").addComponent<WaterAnim>();
  frames(10);
  ASSERT_EQ(logLines().size(), 1u);
  EXPECT_EQ(logLines()[0], "WaterAnim: pond has no renderer to scroll");
}

}  // namespace
