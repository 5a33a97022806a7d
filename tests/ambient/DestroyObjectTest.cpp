/*
 * Checks that an object is removed once its life time has run out in game time, counted from its
 * first frame.
 */
#include "ambient/DestroyObject.h"
#include "support/TestWorld.h"

namespace {

using game::DestroyObject;

class DestroyObjectTest : public sctest::TestWorld {
protected:
  sc::Ref<sc::GameObject> doomed(float lifeTime) {
    sc::GameObject& o = world.createObject("debris");
    o.addComponent<DestroyObject>().lifeTime = lifeTime;
    return &o;
  }
};

TEST_F(DestroyObjectTest, the_object_goes_life_time_seconds_after_its_first_frame) {
  struct Case {
    // With 0.5 the first frame, at 0.02 s, sets the end at 0.52 s, which is frame 26. With 0 the
    // object goes in its very first frame.
    float lifeTime;
    int lastFrameAlive;  // frames of 0.02 s, counting the first frame as 1
  } cases[] = {{0.0f, 0}, {0.5f, 25}, {1.0f, 50}};
  for (const Case& c : cases) {
    sc::Ref<sc::GameObject> o = doomed(c.lifeTime);
    frames(c.lastFrameAlive);
    EXPECT_TRUE(o) << c.lifeTime;
    world.step(0.02);
    EXPECT_FALSE(o) << c.lifeTime;
  }
}

TEST_F(DestroyObjectTest, a_frozen_game_holds_the_removal) {
  sc::Ref<sc::GameObject> o = doomed(0.125f);
  world.step(0.02);
  world.clock().setTimeScale(0);
  frames(100);
  EXPECT_TRUE(o);
  world.clock().setTimeScale(1);
  // Six frames add 0.12 s, just short of 0.125; the 0.005 s step then reaches it. The hundred
  // frozen frames add nothing.
  frames(6);
  EXPECT_TRUE(o);
  world.step(0.005);
  EXPECT_FALSE(o);
}

}  // namespace
