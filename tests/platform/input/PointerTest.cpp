/*
 * Checks when pointer and key changes become visible to the game. Changes arrive between frames
 * through the static Pointer and Input, and the next frame turns them into pressed, held and
 * released, which then stay readable until the frame after. That is why the tests set state first,
 * run frames and only then look, or look from a component's update while the frame runs.
 */
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace {

class PointerTest : public sctest::TestWorld {
protected:
  // Pointer and Input are static and outlive a test, so they are reset here and again in the
  // destructor; a button left down would otherwise reach the next test.
  PointerTest() {
    sc::Pointer::reset();
    sc::Input::reset();
  }
  ~PointerTest() override {
    sc::Pointer::reset();
    sc::Input::reset();
  }
};

TEST_F(PointerTest, a_press_between_frames_is_seen_for_exactly_the_next_frame) {
  frames(2);
  sc::Pointer::set(true, {120, 40});
  EXPECT_FALSE(sc::Pointer::pressed()) << "not before the frame it belongs to";
  struct Seen {
    bool pressed, held, released, key, keyDown;
  };
  std::vector<Seen> seen;
  auto& probe = world.createObject("Reader").addComponent<sctest::Probe>();
  // Reading inside update shows what a component sees during the frame, one entry for each frame
  // run.
  probe.onHook = [&](sctest::Probe&, const std::string& hook) {
    if (hook == "update")
      seen.push_back({sc::Pointer::pressed(), sc::Pointer::held(), sc::Pointer::released(),
                      sc::Input::key(sc::Key::Mouse0), sc::Input::keyDown(sc::Key::Mouse0)});
  };
  // Three frames with the button down fill seen[0] to seen[2], and the two after the release fill
  // seen[3] and seen[4].
  frames(3);
  sc::Pointer::setHeld(false);
  frames(2);
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_TRUE(seen[0].pressed && seen[0].held && seen[0].key && seen[0].keyDown);
  EXPECT_TRUE(!seen[1].pressed && seen[1].held && seen[1].key && !seen[1].keyDown);
  EXPECT_TRUE(seen[2].held && !seen[2].released);
  EXPECT_TRUE(!seen[3].held && seen[3].released && !seen[3].key);
  EXPECT_TRUE(!seen[4].held && !seen[4].released);
  EXPECT_EQ(sc::Pointer::position(), glm::vec2(120, 40));
}

TEST_F(PointerTest, a_tap_that_goes_down_and_up_before_a_frame_still_shows_its_press) {
  sc::Pointer::set(true, {5, 5});
  sc::Pointer::set(false, {5, 5});
  frames(1);
  // The frame after: pressed and released both belong to it.
  EXPECT_TRUE(sc::Pointer::pressed());
  // Both edges show in one frame although the button is already up, so code that waits for a press
  // does not miss a quick tap.
  EXPECT_TRUE(sc::Pointer::released());
  EXPECT_FALSE(sc::Pointer::held());
}

TEST_F(PointerTest, keys_change_edges_once_and_release_all_lets_go_of_every_key) {
  sc::Input::setKey(sc::Key::Space, true);
  sc::Input::setKey(sc::Key::Space, true);  // a repeat changes nothing
  sc::Input::setKey(sc::Key::Left, true);
  frames(1);
  EXPECT_TRUE(sc::Input::keyDown(sc::Key::Space));
  EXPECT_TRUE(sc::Input::key(sc::Key::Left));
  frames(1);
  // The edge lasts one frame, while key below stays true until the key is let go.
  EXPECT_FALSE(sc::Input::keyDown(sc::Key::Space));
  EXPECT_TRUE(sc::Input::key(sc::Key::Space));
  sc::Input::releaseAll();
  frames(1);
  EXPECT_FALSE(sc::Input::key(sc::Key::Space));
  EXPECT_FALSE(sc::Input::key(sc::Key::Left));
  EXPECT_TRUE(sc::Input::keyUp(sc::Key::Left));
}

TEST(KeyNames, names_map_to_keys_and_unknown_names_are_refused) {
  // Count is none of the expected keys, so the first check passes only if the call really writes
  // k.
  sc::Key k = sc::Key::Count;
  EXPECT_TRUE(sc::Input::keyFromName("mouse 0", k));
  EXPECT_EQ(k, sc::Key::Mouse0);
  EXPECT_TRUE(sc::Input::keyFromName("escape", k));
  EXPECT_EQ(k, sc::Key::Escape);
  EXPECT_FALSE(sc::Input::keyFromName("hyperspace", k));
}

}  // namespace
