// The extra fingers of a touch screen: what a frame sees of each, and when they are forgotten.
#include "platform/input/Touches.h"
#include "support/TestWorld.h"

#include <vector>

namespace {

class TouchesTest : public sctest::TestWorld {
protected:
  TouchesTest() { sc::Touches::reset(); }
  ~TouchesTest() override { sc::Touches::reset(); }
  // The contacts as the next frame saw them (read just after it, as between frames).
  std::vector<sc::Touches::Contact> nextFrame() {
    frames(1);
    return sc::Touches::contacts();
  }
};

TEST_F(TouchesTest, a_finger_is_pressed_for_one_frame_held_while_down_and_released_once) {
  sc::Touches::down(1, {10, 20});
  auto c = nextFrame();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_TRUE(c[0].pressed && c[0].held && !c[0].released);
  sc::Touches::move(1, {30, 40});
  c = nextFrame();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_TRUE(!c[0].pressed && c[0].held);
  EXPECT_EQ(c[0].position, glm::vec2(30, 40));
  sc::Touches::up(1, {50, 60});
  c = nextFrame();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_TRUE(c[0].released && !c[0].held);
  EXPECT_EQ(c[0].position, glm::vec2(50, 60));
  EXPECT_TRUE(nextFrame().empty()) << "a lifted finger is gone the frame after";
}

TEST_F(TouchesTest, fingers_keep_their_order_and_an_id_may_come_back_after_it_lifted) {
  sc::Touches::down(8, {1, 1});
  sc::Touches::down(2, {2, 2});
  auto c = nextFrame();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].id, 8);
  EXPECT_EQ(c[1].id, 2);

  sc::Touches::up(8, {1, 1});
  sc::Touches::down(8, {5, 5});  // SDL reuses ids: a new touch in the same poll
  c = nextFrame();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_TRUE(c[0].id == 8 && c[0].released);
  EXPECT_TRUE(c[2].id == 8 && c[2].pressed && c[2].position == glm::vec2(5, 5));
  c = nextFrame();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_TRUE(c[0].id == 2 && c[1].id == 8 && c[1].held);
}

TEST_F(TouchesTest, moves_and_lifts_of_unknown_fingers_and_a_repeated_down_change_nothing_odd) {
  sc::Touches::move(4, {1, 1});
  sc::Touches::up(4, {1, 1});
  EXPECT_TRUE(nextFrame().empty());
  sc::Touches::down(4, {1, 1});
  sc::Touches::down(4, {9, 9});  // a down without its up is the same finger moving
  auto c = nextFrame();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].position, glm::vec2(9, 9));
}

}  // namespace
