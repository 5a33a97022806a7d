/*
 * Runs a fade clip for 50 frames and checks that alpha swings from nearly 0 to nearly 1 without
 * leaving that range, then disables the animator and checks that alpha stays exactly where it was.
 */
#include "platform/render/ParticleEffect.h"
#include "support/TestWorld.h"

#include <algorithm>

namespace {

class AnimatorTest : public sctest::TestWorld {};

TEST_F(AnimatorTest, a_fade_swings_between_clear_and_opaque_and_holds_when_disabled) {
  auto& anim = world.createObject("TapToContinue").addComponent<sc::Animator>();
  anim.clip = "fade";
  anim.speed = 1.0f;  // one swing a second
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 50; ++i) {
    frames(1);
    lo = std::min(lo, anim.alpha);
    hi = std::max(hi, anim.alpha);
  }
  EXPECT_LT(lo, 0.05f);
  EXPECT_GT(hi, 0.95f);
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  anim.setEnabled(false);
  const float held = anim.alpha;
  frames(7);
  EXPECT_EQ(anim.alpha, held);
}

}  // namespace
