// On-screen pedals and turn buttons, pressed through the UI input system as the window presses
// them: what they write to the driving input, when, and what they leave alone.
#include "platform/input/Pointer.h"
#include "platform/input/Touches.h"
#include "platform/motion/DriveInput.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/UiInputSystem.h"
#include "support/TestWorld.h"

#include <string>

namespace {

// A name other than steer or throttle reads the brake, so a misspelt axis in a test would check
// the brake without complaint.
float axisValue(const std::string& axis) {
  const sc::DriveState d = sc::DriveInput::get();
  return axis == "steer" ? d.steer : axis == "throttle" ? d.throttle : d.brake;
}

// Controls on a 1920x1080 canvas, so pointer pixels are canvas units.
class HoldButtonTest : public sctest::TestWorld {
protected:
  // Pointer, touches and driving input are static state that outlives a test's world, so they are
  // cleared both here and in the destructor; a press left over could otherwise hold a control in
  // the next test.
  HoldButtonTest() {
    sc::Pointer::reset();
    sc::Touches::reset();
    sc::DriveInput::reset();
    canvas_ = &world.createObject("Canvas");
    canvas_->addComponent<sc::Canvas>();
    world.system<sc::UiInputSystem>();
  }
  ~HoldButtonTest() override {
    sc::Pointer::reset();
    sc::Touches::reset();
    sc::DriveInput::reset();
  }

  sc::GameObject& box(const char* name, glm::vec2 centre, glm::vec2 size) {
    sc::GameObject& o = world.createObject(name, canvas_);
    auto& r = o.addComponent<sc::UIRect>();
    // Both anchors sit on the canvas's zero corner, so position and size are plain canvas units: a
    // 200 by 200 box centred on 300,300 covers 200 to 400 on both axes.
    r.anchorMin = r.anchorMax = {0, 0};
    r.position = centre;
    r.size = size;
    o.addComponent<sc::Image>();
    return o;
  }
  sc::HoldButton& control(const char* name, glm::vec2 centre, const char* axis, float value) {
    auto& b = box(name, centre, {200, 200}).addComponent<sc::HoldButton>();
    b.axis = axis;
    b.value = value;
    return b;
  }
  // One frame with the pointer in this state.
  void pointer(bool held, glm::vec2 at) {
    sc::Pointer::set(held, at);
    frames(1);
  }

  sc::GameObject* canvas_ = nullptr;
};

TEST_F(HoldButtonTest, holding_writes_the_axis_value_and_letting_go_writes_zero) {
  struct Case {
    const char* axis;
    float value;
  };
  const Case cases[] = {
      {"steer", -1}, {"steer", 1}, {"throttle", 1}, {"throttle", -1}, {"brake", 1}};
  for (const Case& c : cases) {
    sc::DriveInput::reset();
    sc::HoldButton& b = control("Pedal", {300, 300}, c.axis, c.value);
    const std::string what = std::string(c.axis) + " " + std::to_string(c.value);
    pointer(true, {300, 300});
    EXPECT_EQ(axisValue(c.axis), c.value) << what << " on the press";
    EXPECT_TRUE(b.held()) << what;
    for (int i = 0; i < 5; ++i) pointer(true, {310, 290});
    EXPECT_EQ(axisValue(c.axis), c.value) << what << " while held";
    pointer(false, {310, 290});
    EXPECT_EQ(axisValue(c.axis), 0.0f) << what << " after letting go";
    EXPECT_FALSE(b.held()) << what;
    // The next case puts its pedal in the same place, so this one has to be gone first, or two
    // pedals would lie under the pointer.
    world.destroy(b.gameObject());
    frames(1);
  }
}

TEST_F(HoldButtonTest, sliding_off_keeps_holding_and_letting_go_anywhere_releases) {
  sc::HoldButton& left = control("Left", {300, 300}, "steer", -1);
  control("Right", {700, 300}, "steer", 1);
  pointer(true, {300, 300});
  pointer(true, {1200, 800});
  EXPECT_EQ(sc::DriveInput::get().steer, -1.0f) << "still the button it went down on";
  // The Right pad covers x 600 to 800, so the pointer is now at its centre; if that pad took over
  // the hold, steer would read 1.
  pointer(true, {700, 300});
  EXPECT_EQ(sc::DriveInput::get().steer, -1.0f) << "passing over another does not take it";
  pointer(false, {1200, 800});
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f);
  EXPECT_FALSE(left.held());
}

TEST_F(HoldButtonTest, keys_keep_driving_while_no_button_is_touched) {
  control("Gas", {300, 300}, "throttle", 1);
  control("Left", {700, 300}, "steer", -1);
  // The arguments are throttle, steer and brake, in that order. Non-zero values would reveal a
  // button that writes 0 without having been pressed.
  sc::DriveInput::set(0.6f, 0.4f, 0.0f);  // as the keyboard writes them
  pointer(false, {300, 300});
  pointer(true, {1500, 900});  // a press on empty screen
  pointer(true, {1500, 800});
  pointer(false, {1500, 800});
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.6f);
  EXPECT_EQ(sc::DriveInput::get().steer, 0.4f);

  // Held, a button writes once: a key pressed meanwhile is not overwritten each frame.
  pointer(true, {300, 300});
  EXPECT_EQ(sc::DriveInput::get().throttle, 1.0f);
  EXPECT_EQ(sc::DriveInput::get().steer, 0.4f) << "the other axis is left alone";
  // Had the button written on each held frame, the two frames below would put throttle back to 1.
  sc::DriveInput::setThrottle(-1.0f);
  pointer(true, {300, 300});
  pointer(true, {300, 300});
  EXPECT_EQ(sc::DriveInput::get().throttle, -1.0f);
}

TEST_F(HoldButtonTest, a_button_hidden_or_disabled_while_held_lets_go_at_once) {
  struct Case {
    const char* what;
    void (*takeAway)(sc::HoldButton&);
  };
  const Case cases[] = {
      {"its object hidden", [](sc::HoldButton& b) { b.gameObject().setActive(false); }},
      {"its canvas hidden", [](sc::HoldButton& b) { b.gameObject().parent()->setActive(false); }},
      {"the component disabled", [](sc::HoldButton& b) { b.setEnabled(false); }},
  };
  for (const Case& c : cases) {
    // The second case hides the whole canvas, so it is shown again here; the third case's button
    // could not be pressed on a hidden one.
    canvas_->setActive(true);
    sc::HoldButton& b = control("Brake", {300, 300}, "brake", 1);
    pointer(true, {300, 300});
    ASSERT_EQ(sc::DriveInput::get().brake, 1.0f) << c.what;
    c.takeAway(b);
    // No frame runs between taking the button away and this check, so the zero has to be written
    // within the call that hides or disables it.
    EXPECT_EQ(sc::DriveInput::get().brake, 0.0f) << c.what;
    sc::DriveInput::setBrake(0.5f);  // a key after that
    // The pointer is still down over the same spot: neither this frame nor the release after it
    // may write, or the key's 0.5 would be lost.
    pointer(true, {300, 300});
    pointer(false, {300, 300});
    EXPECT_EQ(sc::DriveInput::get().brake, 0.5f) << c.what << ": the later release writes nothing";
    world.destroy(b.gameObject());
    frames(1);
  }
}

TEST_F(HoldButtonTest, a_panel_on_top_takes_the_press_and_a_button_on_the_pedal_does_not) {
  control("Gas", {300, 300}, "throttle", 1);
  // Centred at 960,540 with the canvas's full size, the panel covers the pedal, and a box with
  // just an Image is enough to take the press.
  sc::GameObject& panel = box("Pause panel", {960, 540}, {1920, 1080});
  pointer(true, {300, 300});
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.0f);
  pointer(false, {300, 300});

  panel.setActive(false);
  sc::HoldButton& brake = control("Brake", {700, 300}, "brake", 1);
  // Both components on the object react to one press: the router reports the Button as pressed
  // while the HoldButton writes the brake.
  brake.gameObject().addComponent<sc::Button>();  // for the pressed look
  pointer(true, {700, 300});
  EXPECT_EQ(sc::DriveInput::get().brake, 1.0f);
  EXPECT_EQ(world.findSystem<sc::UiInputSystem>()->router().pressedOn(),
            brake.getComponent<sc::Button>());
  pointer(false, {700, 300});
  EXPECT_EQ(sc::DriveInput::get().brake, 0.0f);
}

TEST_F(HoldButtonTest, an_unknown_axis_writes_nothing_and_says_so_once) {
  control("Horn", {300, 300}, "horn", 1);
  sc::DriveInput::set(0.2f, 0.3f, 0.4f);
  for (int i = 0; i < 2; ++i) {
    pointer(true, {300, 300});
    pointer(false, {300, 300});
  }
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.2f);
  EXPECT_EQ(sc::DriveInput::get().steer, 0.3f);
  EXPECT_EQ(sc::DriveInput::get().brake, 0.4f);
  int lines = 0;
  // Searching with rfind from position 0 can match only at the start of a line, so this counts the
  // lines that begin with the text. Two presses must give just one.
  for (const std::string& l : logLines()) lines += l.rfind("HoldButton: \"Horn\"", 0) == 0;
  EXPECT_EQ(lines, 1);
}

// The reset pad asks once per press, for the frame of the press, and drives no axis.
TEST_F(HoldButtonTest, the_reset_pad_asks_for_a_reset_in_the_frame_it_is_pressed) {
  control("Reset", {300, 300}, "reset", 1);
  sc::DriveInput::set(0.2f, 0.3f, 0.4f);
  // A request lasts one frame: the third step still holds the pad and expects false, and the last
  // step asks again because the fourth let go.
  const struct {
    bool held;
    bool asked;
  } steps[] = {{false, false}, {true, true}, {true, false}, {false, false}, {true, true}};
  int i = 0;
  for (const auto& step : steps) {
    pointer(step.held, {300, 300});
    EXPECT_EQ(sc::DriveInput::resetRequested(), step.asked) << "step " << i++;
  }
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.2f);
  EXPECT_EQ(sc::DriveInput::get().steer, 0.3f);
  EXPECT_EQ(sc::DriveInput::get().brake, 0.4f);
  // The name "reset" is no axis either, but unlike "horn" it must not be logged as unknown.
  EXPECT_TRUE(logLines().empty());
}

// Two thumbs: the first finger is the pointer, the second comes in as a touch.
TEST_F(HoldButtonTest, a_second_finger_holds_its_own_control_while_the_first_holds_another) {
  sc::HoldButton& gas = control("Gas", {1700, 300}, "throttle", 1);
  sc::HoldButton& left = control("Left", {300, 300}, "steer", -1);
  pointer(true, {300, 300});
  // The touch is handled in the frame that the next pointer call runs, so both controls are held
  // by the time they are checked.
  sc::Touches::down(7, {1700, 300});
  pointer(true, {300, 300});
  EXPECT_TRUE(gas.held() && left.held());
  EXPECT_EQ(sc::DriveInput::get().throttle, 1.0f);
  EXPECT_EQ(sc::DriveInput::get().steer, -1.0f);

  // Lifting the steering thumb lets go of the turn pad only; the gas stays down.
  pointer(false, {300, 300});
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f);
  EXPECT_EQ(sc::DriveInput::get().throttle, 1.0f);
  // The touch slides off the pedal and keeps it, then lifts anywhere.
  sc::Touches::move(7, {1200, 700});
  pointer(false, {300, 300});
  EXPECT_TRUE(gas.held());
  sc::Touches::up(7, {1200, 700});
  pointer(false, {300, 300});
  EXPECT_FALSE(gas.held());
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.0f);
}

TEST_F(HoldButtonTest, a_control_held_by_one_finger_is_not_taken_or_let_go_by_another) {
  sc::HoldButton& brake = control("Brake", {300, 300}, "brake", 1);
  sc::Touches::down(3, {300, 300});
  frames(1);
  pointer(true, {310, 310});  // the other thumb lands on the same pedal
  // A hold belongs to the finger that took it: were this release to count, the brake would drop to
  // 0 with the first thumb still down.
  pointer(false, {310, 310});
  EXPECT_TRUE(brake.held()) << "the finger that took it still holds it";
  EXPECT_EQ(sc::DriveInput::get().brake, 1.0f);
  sc::Touches::up(3, {300, 300});
  frames(1);
  EXPECT_EQ(sc::DriveInput::get().brake, 0.0f);
}

TEST_F(HoldButtonTest, fingers_let_go_when_they_are_lifted_between_frames_or_forgotten) {
  struct Case {
    const char* what;
    void (*lift)();
  };
  const Case cases[] = {
      {"all fingers lifted (the window lost focus)", [] { sc::Touches::releaseAll(); }},
      {"the touches reset", [] { sc::Touches::reset(); }},
  };
  for (const Case& c : cases) {
    sc::HoldButton& gas = control("Gas", {300, 300}, "throttle", 1);
    sc::Touches::down(9, {300, 300});
    frames(1);
    ASSERT_TRUE(gas.held()) << c.what;
    // The fingers go away outside a frame, and the control is expected to have let go once the
    // next frame has run.
    c.lift();
    frames(1);
    EXPECT_FALSE(gas.held()) << c.what;
    EXPECT_EQ(sc::DriveInput::get().throttle, 0.0f) << c.what;
    world.destroy(gas.gameObject());
    frames(1);
  }
  // A tap too quick for a frame presses and lets go in the frame it lands in.
  sc::HoldButton& gas = control("Gas", {300, 300}, "throttle", 1);
  sc::Touches::down(4, {300, 300});
  sc::Touches::up(4, {300, 300});
  // The 0.25 tells the outcomes apart: an ignored tap would leave it as it is, a press without its
  // release would leave 1, and both in turn give 0.
  sc::DriveInput::setThrottle(0.25f);
  frames(1);
  EXPECT_FALSE(gas.held());
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.0f) << "pressed, then let go";
}

}  // namespace
