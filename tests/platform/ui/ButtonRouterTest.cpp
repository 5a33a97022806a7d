/*
 * Checks which button a pointer press reaches, and when it counts as a click, a hold or a joystick
 * drag. Most tests hand the router a collected layout and a pointer state directly, so each
 * frame's input is exact. The last two go through the UI input system and the shared Pointer
 * instead, with frames run between the steps. Buttons report to one probe on the Target object,
 * whose last argument, counter and journal show what was run and how often.
 */
#include "platform/input/Pointer.h"
#include "platform/motion/Joystick.h"
#include "platform/ui/ButtonRouter.h"
#include "platform/ui/UiInputSystem.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Buttons on a 1920x1080 canvas, so pointer pixels are canvas units.
class ButtonRouterTest : public sctest::TestWorld {
protected:
  // Pointer state is shared by all tests in the process, so it is reset both before and after each
  // one.
  ButtonRouterTest() {
    root_ = &world.createObject("Canvas");
    root_->addComponent<sc::Canvas>();
    probe_ = &world.createObject("Target").addComponent<sctest::Probe>();
    sc::Pointer::reset();
  }
  ~ButtonRouterTest() override { sc::Pointer::reset(); }

  // A button whose press says its own name to the probe.
  sc::Button& button(const char* name, glm::vec2 centre, glm::vec2 size,
                     sc::GameObject* parent = nullptr) {
    sc::GameObject& o = box(name, centre, size, parent);
    o.addComponent<sc::Image>();
    auto& b = o.addComponent<sc::Button>();
    // The argument is the button's own name, which lets clickAt() return the name of whatever was
    // pressed.
    b.onClick.push_back({probe_->handle(), "Say", sc::OpArg::of(name)});
    return b;
  }
  sc::GameObject& box(const char* name, glm::vec2 centre, glm::vec2 size,
                      sc::GameObject* parent = nullptr) {
    sc::GameObject& o = world.createObject(name, parent ? parent : root_);
    auto& r = o.addComponent<sc::UIRect>();
    // Both anchors sit on the parent's corner, so position is the centre measured from that
    // corner, in canvas units for top-level boxes and in the parent's own space for children.
    r.anchorMin = r.anchorMax = {0, 0};
    r.position = centre;
    r.size = size;
    return o;
  }
  // A click at p: down and up, routed as the UI input system would.
  std::string clickAt(glm::vec2 p) {
    // Cleared first, so an empty result means that this click pressed nothing, not that an earlier
    // name was left over.
    probe_->lastArg.clear();
    // The four pointer values are position, pressed, held and released. The layout is collected
    // again for the second half, so any change made by the first half is seen.
    router_.update(sc::UiLayout::collect(world, {1920, 1080}), {p, true, true, false});
    router_.update(sc::UiLayout::collect(world, {1920, 1080}), {p, false, false, true});
    return probe_->lastArg;
  }

  sc::GameObject* root_ = nullptr;
  sctest::Probe* probe_ = nullptr;
  sc::ButtonRouter router_;
};

TEST_F(ButtonRouterTest, the_topmost_button_under_the_pointer_takes_the_click) {
  button("Back", {500, 500}, {400, 400});
  button("Front", {500, 500}, {100, 100});
  EXPECT_EQ(clickAt({500, 500}), "Front");
  // Back spans 300 to 700 on both axes and Front 450 to 550, so (380, 380) lies on Back alone.
  EXPECT_EQ(clickAt({380, 380}), "Back");
  EXPECT_EQ(clickAt({1500, 900}), "");
}

TEST_F(ButtonRouterTest, what_lies_on_top_decides_whether_the_button_beneath_is_hit) {
  struct Case {
    const char* what;
    std::function<void(sc::Button& top, sc::GameObject& panel)> setup;
    const char* pressed;
  };
  const Case cases[] = {
      {"an interactable button on top",
       [](sc::Button&, sc::GameObject& panel) { panel.setActive(false); }, "Top"},
      {"a top button that is not interactable blocks",
       [](sc::Button& top, sc::GameObject& panel) {
         top.interactable = false;
         panel.setActive(false);
       },
       ""},
      {"a top button whose component is disabled blocks",
       [](sc::Button& top, sc::GameObject& panel) {
         top.setEnabled(false);
         panel.setActive(false);
       },
       ""},
      {"an inactive top button lets the click through",
       [](sc::Button& top, sc::GameObject& panel) {
         top.gameObject().setActive(false);
         panel.setActive(false);
       },
       "Bottom"},
      {"a panel image over both blocks", [](sc::Button&, sc::GameObject&) {}, ""},
      {"a panel image that takes no clicks does not block",
       [](sc::Button&, sc::GameObject& panel) {
         panel.getComponent<sc::Image>()->raycastTarget = false;
       },
       "Top"},
  };
  for (const Case& c : cases) {
    // The boxes of the case before are removed, or they would lie under the new ones and take
    // clicks. Only active ones are listed; those a case switched off stay behind, where an
    // inactive box lets clicks through.
    for (sc::GameObject* o : root_->activeDescendants()) world.destroy(*o);
    world.flushDestroyed();
    button("Bottom", {500, 500}, {300, 300});
    sc::Button& top = button("Top", {500, 500}, {200, 200});
    // The panel fills the canvas and is made last, so it lies over both buttons. Cases that are
    // about the top button switch it off.
    sc::GameObject& panel = box("Panel", {960, 540}, {1920, 1080});
    panel.addComponent<sc::Image>();
    c.setup(top, panel);
    EXPECT_EQ(clickAt({500, 500}), c.pressed) << c.what;
  }
}

TEST_F(ButtonRouterTest, a_click_on_a_label_inside_a_button_presses_the_button) {
  sc::Button& b = button("Play", {800, 400}, {300, 120});
  // In the button's own space (150, 60) is the middle of its 300 by 120 area, so the label covers
  // the button completely and is what the pointer hits first.
  sc::GameObject& label = box("Label", {150, 60}, {300, 120}, &b.gameObject());
  label.addComponent<sc::Image>();  // an icon inside the button
  EXPECT_EQ(clickAt({800, 400}), "Play");
}

TEST_F(ButtonRouterTest, a_press_needs_the_pointer_to_go_up_over_the_button_it_went_down_on) {
  button("A", {300, 300}, {200, 200});
  button("B", {900, 300}, {200, 200});
  // One layout serves all three updates, since nothing moves or changes between them.
  const auto els = sc::UiLayout::collect(world, {1920, 1080});
  router_.update(els, {{300, 300}, true, true, false});
  EXPECT_EQ(router_.pressedOn()->gameObject().name(), "A");
  // The pointer slides onto B while still held. Hovering follows it, but the press still belongs
  // to A, so the release over B below must click neither button.
  router_.update(els, {{900, 300}, false, true, false});
  EXPECT_EQ(router_.hovered()->gameObject().name(), "B");
  router_.update(els, {{900, 300}, false, false, true});
  EXPECT_EQ(probe_->lastArg, "");
  EXPECT_EQ(router_.pressedOn(), nullptr);
}

TEST_F(ButtonRouterTest, a_held_button_runs_its_held_bindings_every_frame_the_pointer_stays_on_it) {
  sc::Button& turn = button("Turn", {300, 300}, {200, 200});
  // Each run of this binding raises the probe's counter by one, which makes held frames countable.
  turn.whileHeld.push_back({probe_->handle(), "Bump", {}});
  const auto els = sc::UiLayout::collect(world, {1920, 1080});
  struct Frame {
    glm::vec2 at;
    bool pressed, held, released;
    int bumps;                                       // held frames so far
  } script[] = {{{300, 300}, true, true, false, 1},  // the frame it goes down counts
                {{300, 300}, false, true, false, 2},
                {{320, 310}, false, true, false, 3},  // moving on the button
                {{900, 300}, false, true, false, 3},  // off it: no holding
                {{300, 300}, false, true, false, 4},  // back on it
                {{300, 300}, false, false, true, 4},  // let go: a press, not a hold
                {{300, 300}, false, false, false, 4}};
  for (const Frame& f : script) {
    // The router is kept across the frames, since it must remember which button the press began on
    // when the pointer leaves and comes back.
    router_.update(els, {f.at, f.pressed, f.held, f.released});
    EXPECT_EQ(probe_->counter, f.bumps) << f.at.x << " held " << f.held;
  }
  EXPECT_EQ(probe_->lastArg, "Turn");  // onClick still ran once at the release
  turn.interactable = false;
  // Called directly, without the router: a button that is not interactable refuses the hold and
  // runs none of its bindings, so the counter stays at 4.
  EXPECT_FALSE(turn.hold());
  EXPECT_EQ(probe_->counter, 4);
}

TEST_F(ButtonRouterTest, pointer_steps_between_frames_tap_a_button_through_the_ui_input_system) {
  button("PauseButton", {100, 980}, {110, 110});
  world.system<sc::UiInputSystem>();
  sc::Pointer::set(true, {100, 980});
  frames(1);
  // The frame with the pointer down presses nothing yet; the click comes with the release.
  EXPECT_EQ(probe_->lastArg, "");
  sc::Pointer::set(false, {100, 980});
  frames(1);
  EXPECT_EQ(probe_->lastArg, "PauseButton");
  frames(3);
  // The last argument would look the same after a second press, so the journal is counted, after
  // three more frames in which a repeat could have happened.
  const auto& j = sctest::Probe::journal();
  EXPECT_EQ(std::count(j.begin(), j.end(), "probe:say PauseButton"), 1) << "one tap, one press";
}

TEST_F(ButtonRouterTest, a_press_on_the_joystick_drags_its_knob_until_the_pointer_lets_go) {
  sc::GameObject& pad = box("Joystick", {300, 300}, {300, 300});
  pad.addComponent<sc::Image>().shape = "ring";
  auto& stick = pad.addComponent<sc::Joystick>();
  stick.radius = 100;
  // With no dead zone the axes are the plain offset over the radius, so the expected numbers can
  // be worked out by hand.
  stick.deadZone = 0;
  button("Fire", {1500, 300}, {200, 200});
  world.system<sc::UiInputSystem>();

  sc::Pointer::set(true, {300, 300});
  frames(1);
  // The pointer is now (50, 100) from the pad's centre. Over a radius of 100 that is (0.5, 1), of
  // length 1.118, which is scaled back to about (0.447, 0.894).
  sc::Pointer::setPosition({350, 400});  // right and up on screen: right and forward
  frames(1);
  // (0.5, 1) knob radii out, held to one radius.
  EXPECT_NEAR(stick.axes().x, 0.5f / std::sqrt(1.25f), 1e-4f);
  EXPECT_NEAR(stick.axes().y, 1.0f / std::sqrt(1.25f), 1e-4f);
  sc::Pointer::setHeld(false);
  frames(1);
  // Letting go brings the stick back to rest, though the pointer has not moved from where it was.
  EXPECT_EQ(stick.axes(), glm::vec2(0.0f));
  EXPECT_EQ(probe_->lastArg, "") << "the drag presses no button";

  // A press that starts off the joystick leaves it alone.
  sc::Pointer::set(true, {1500, 300});
  frames(1);
  // The pointer now lies over the middle of the pad and is still held, but the press began on
  // Fire, and where a press begins decides who owns it.
  sc::Pointer::setPosition({300, 300});
  frames(1);
  EXPECT_FALSE(stick.held());
}

}  // namespace
