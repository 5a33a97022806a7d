/*
 * Drives SdlInput from end to end: events are pushed into SDL's queue, one poll reads them all,
 * and the result is looked up in the static Pointer, Touches, Input, DriveInput and WalkInput.
 * Driving and walking values can be read straight after the poll, while press and release edges
 * need a frame to run first. A second fixture adds a virtual pad, whose axes and buttons take the
 * same path. The tests also cover rebinding, focus changes, tilt steering and the event filter.
 */
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/SdlInput.h"
#include "platform/input/Touches.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/TiltInput.h"
#include "platform/motion/WalkInput.h"
#include "support/TestWorld.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Events pushed into SDL's queue, as a window would deliver them; no display is needed.
class SdlInputTest : public sctest::TestWorld {
protected:
  // SDL's event system has to be up before SdlInput is made, and the destructor undoes this in
  // reverse: input goes before SDL's events are shut down. The static input states are cleared at
  // both ends because they outlive the fixture.
  SdlInputTest() {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    sc::Pointer::reset();
    sc::Touches::reset();
    sc::Input::reset();
    sc::DriveInput::reset();
    sc::WalkInput::reset();
    input = std::make_unique<sc::SdlInput>();
  }
  ~SdlInputTest() override {
    input.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    sc::Pointer::reset();
    sc::Touches::reset();
    sc::Input::reset();
    sc::DriveInput::reset();
    sc::WalkInput::reset();
    sc::SteeringSettings::setAccelerometer(false);
    sc::TiltInput::clear();
  }
  // A 640x360 window on a high-DPI screen: 1280x720 pixels.
  sc::WindowEvents poll() { return input->poll({640, 360}, {1280, 720}); }
  // The position is in window points from the top left, as SDL gives it, not in pixels. Passing
  // SDL_TOUCH_MOUSEID as which marks the event as one SDL made from a touch.
  void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, so only the
  // pixel size matters in turning them into a place.
  void finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }
  void window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  std::unique_ptr<sc::SdlInput> input;
};

TEST_F(SdlInputTest, mouse_and_touch_become_framebuffer_pixels_from_the_bottom_left) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  poll();
  frames(1);
  EXPECT_TRUE(sc::Pointer::pressed());
  // The window is doubled in pixels and y is flipped: x is 100 * 2 = 200, and y is 720 - 50 * 2 =
  // 620.
  EXPECT_EQ(sc::Pointer::position(), glm::vec2(200, 620));
  mouse(SDL_MOUSEBUTTONUP, 100, 50);
  poll();

  finger(SDL_FINGERDOWN, 0.25f, 0.75f, 11);
  finger(SDL_FINGERDOWN, 0.75f, 0.75f, 12);           // a second finger is not the pointer
  mouse(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID);  // nor is SDL's mouse made from a touch
  poll();
  frames(1);
  // Had the touch-made button release been followed, the pointer would be up by now and moved to a
  // corner.
  EXPECT_TRUE(sc::Pointer::held());
  // Finger 11 is at 0.25 * 1280 = 320 across and 720 - 0.75 * 720 = 180 up.
  EXPECT_EQ(sc::Pointer::position(), glm::vec2(320, 180));
  // It is a touch of its own, for the on-screen controls.
  std::vector<sc::Touches::Contact> touches = sc::Touches::contacts();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].id, 12);
  EXPECT_TRUE(touches[0].pressed && touches[0].held);
  EXPECT_EQ(touches[0].position, glm::vec2(960, 180));
  finger(SDL_FINGERMOTION, 0.5f, 0.25f, 12);
  poll();
  frames(1);
  touches = sc::Touches::contacts();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0].position, glm::vec2(640, 540));
  EXPECT_EQ(sc::Pointer::position(), glm::vec2(320, 180)) << "the pointer stays where it was";
  finger(SDL_FINGERUP, 0.9f, 0.9f, 12);
  poll();
  frames(1);
  EXPECT_TRUE(sc::Pointer::held());
  touches = sc::Touches::contacts();
  ASSERT_EQ(touches.size(), 1u);
  // A lifted finger stays in the list for this frame so that its release can be seen.
  EXPECT_TRUE(touches[0].released && !touches[0].held);
  finger(SDL_FINGERUP, 0.5f, 0.5f, 11);
  poll();
  EXPECT_FALSE(sc::Pointer::held());
  // The lift carries a position too, and the pointer takes it: the middle of 1280x720.
  EXPECT_EQ(sc::Pointer::position(), glm::vec2(640, 360));
}

TEST_F(SdlInputTest, driving_keys_feed_the_driving_and_walking_input_only_when_they_change) {
  key(SDL_SCANCODE_UP, true);
  key(SDL_SCANCODE_SPACE, true);
  key(SDL_SCANCODE_A, true);
  poll();
  EXPECT_EQ(sc::DriveInput::get().throttle, 1.0f);
  EXPECT_EQ(sc::DriveInput::get().brake, 1.0f);
  EXPECT_EQ(sc::DriveInput::get().steer, -1.0f);
  // Left and forward together would have length 1.414, so the pair is scaled to length 1, about
  // (-0.707, 0.707); walking diagonally is no faster.
  EXPECT_EQ(sc::WalkInput::get(), glm::vec2(-1, 1) / std::sqrt(2.0f));
  key(SDL_SCANCODE_A, false);
  key(SDL_SCANCODE_UP, false);
  key(SDL_SCANCODE_S, true);
  poll();
  EXPECT_EQ(sc::DriveInput::get().throttle, -1.0f) << "down reverses";
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f);
  // The on-screen wheel writes the steering; an idle keyboard leaves it be.
  sc::DriveInput::setSteer(0.6f);
  // No key changed since the last poll, so this one must not write the steering again; doing so
  // would put the wheel's 0.6 back to 0.
  poll();
  EXPECT_EQ(sc::DriveInput::get().steer, 0.6f);
}

// Alt+Enter is the full-screen toggle, as F11 is; it must not also confirm the panel on top.
TEST_F(SdlInputTest, alt_enter_and_f11_toggle_full_screen_and_alt_enter_is_no_enter) {
  struct Case {
    SDL_Scancode code;
    Uint16 mod;
    bool toggles, enters;
  };
  for (const Case c : {Case{SDL_SCANCODE_F11, KMOD_NONE, true, false},
                       Case{SDL_SCANCODE_RETURN, KMOD_LALT, true, false},
                       Case{SDL_SCANCODE_RETURN, KMOD_NONE, false, true},
                       Case{SDL_SCANCODE_KP_ENTER, KMOD_RALT, true, false}}) {
    // Each case starts with no keys down, so an edge from the case before cannot count for this
    // one.
    sc::Input::reset();
    key(c.code, true, c.mod);
    poll();
    // keyDown is an edge and shows only once a frame has begun.
    frames(1);
    EXPECT_EQ(sc::Input::keyDown(sc::Key::F11), c.toggles) << c.code << " " << c.mod;
    EXPECT_EQ(sc::Input::keyDown(sc::Key::Enter), c.enters) << c.code << " " << c.mod;
    // The release comes without the modifier, as when Alt is let go first. The toggle must still
    // end, so it cannot depend on Alt being down at that moment.
    key(c.code, false);
    poll();
    EXPECT_FALSE(sc::Input::key(sc::Key::F11)) << "let go with the key";
    EXPECT_FALSE(sc::Input::key(sc::Key::Enter));
  }
}

TEST_F(SdlInputTest, losing_focus_lets_go_of_keys_and_pointer_and_closing_asks_to_quit) {
  key(SDL_SCANCODE_RIGHT, true);
  mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  EXPECT_FALSE(poll().focusLost);
  EXPECT_TRUE(sc::Input::key(sc::Key::Right));
  finger(SDL_FINGERDOWN, 0.5f, 0.5f, 5);
  finger(SDL_FINGERDOWN, 0.6f, 0.5f, 6);
  poll();
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(poll().focusLost);
  frames(1);
  // The lifted fingers may still be listed for this frame as released, but none may count as held.
  for (const sc::Touches::Contact& t : sc::Touches::contacts())
    EXPECT_FALSE(t.held) << "finger " << t.id;
  EXPECT_FALSE(sc::Input::key(sc::Key::Right));
  EXPECT_FALSE(sc::Pointer::held());
  // Right was steering, so letting go of the key must also bring the steering back to the middle.
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f);
  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(poll().focusGained);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(poll().quit);
}

TEST_F(SdlInputTest, a_poll_that_holds_both_focus_changes_reports_the_later_one) {
  struct Case {
    std::vector<Uint8> events;
    bool lost, gained;
    bool keysReleased;  // any time away lets go of them, even if back by the end of the poll
  };
  // Minimizing counts as losing focus and restoring as gaining it. With both in one poll the last
  // one decides what is reported: lost then gained reports only gained, yet Up has still been let
  // go.
  const std::vector<Case> cases = {
      {{SDL_WINDOWEVENT_FOCUS_LOST}, true, false, true},
      {{SDL_WINDOWEVENT_MINIMIZED}, true, false, true},
      {{SDL_WINDOWEVENT_RESTORED}, false, true, false},
      {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, false, true, true},
      {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED}, true, false, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    key(SDL_SCANCODE_UP, true);
    poll();
    // All of a case's events are queued before the single poll, so their order within it is what
    // is being tested.
    for (Uint8 w : cases[i].events) window(w);
    const sc::WindowEvents ev = poll();
    EXPECT_EQ(ev.focusLost, cases[i].lost) << "case " << i;
    EXPECT_EQ(ev.focusGained, cases[i].gained) << "case " << i;
    EXPECT_EQ(sc::Input::key(sc::Key::Up), !cases[i].keysReleased) << "case " << i;
    // Up is let go even where the focus change kept it down, so that the next case begins with a
    // fresh press.
    key(SDL_SCANCODE_UP, false);
    poll();
  }
}

TEST_F(SdlInputTest, tilt_steering_without_an_accelerometer_follows_the_keys_and_says_so_once) {
  // Counts the exact log line, so a changed wording shows up as zero.
  auto told = [&] {
    return std::count(logLines().begin(), logLines().end(),
                      "input: no accelerometer, so tilt steering follows the gamepad stick or "
                      "the arrow keys");
  };
  key(SDL_SCANCODE_RIGHT, true);
  poll();
  EXPECT_EQ(told(), 0) << "only tilt steering needs the accelerometer";
  sc::SteeringSettings::setAccelerometer(true);
  poll();
  // The second poll is there to show that the message is not repeated.
  poll();
  EXPECT_EQ(sc::DriveInput::get().steer, 1.0f);
  EXPECT_EQ(told(), 1);

  // With an accelerometer it steers too; whichever is pushed further wins.
  const float s = std::sin(glm::radians(20.0f)), c = std::cos(glm::radians(20.0f));
  // Gravity of 9.8 split over x and y: sin 20 is about 0.342 and cos 20 about 0.940, giving
  // roughly (3.35, 9.21, 0).
  sc::TiltInput::set(glm::vec3(s, c, 0) * 9.8f);  // turned 20 degrees to the left
  poll();
  EXPECT_EQ(sc::DriveInput::get().steer, 1.0f) << "the key is pushed further";
  key(SDL_SCANCODE_RIGHT, false);
  poll();
  // The tilt alone gives about -0.643, to the left. That is less than the 1 of the key in size,
  // which is why the key won while it was down.
  EXPECT_NEAR(sc::DriveInput::get().steer, -18.0f / 28.0f, 1e-4f);
  sc::SteeringSettings::setAccelerometer(false);
  poll();
  EXPECT_EQ(sc::DriveInput::get().steer, 0.0f) << "button steering ignores the tilt";
}

TEST_F(SdlInputTest, an_event_filter_keeps_input_from_the_game_but_never_window_events) {
  int seen = 0;
  // Returning true claims the event, which keeps mouse and key events from the game.
  input->setEventFilter([&](const SDL_Event&) {
    ++seen;
    return true;
  });
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  key(SDL_SCANCODE_UP, true);
  EXPECT_FALSE(poll().focusLost);
  EXPECT_FALSE(sc::Pointer::held());
  EXPECT_FALSE(sc::Input::key(sc::Key::Up));
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_TRUE(poll().focusLost);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(poll().quit);
  // The mouse press, the key, the focus loss and the quit each reached the filter. It is shown
  // window events and the quit as well, but claiming them does not stop them.
  EXPECT_EQ(seen, 4);
  // An empty function takes the filter away, and the same press then gets through.
  input->setEventFilter({});
  mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
  poll();
  EXPECT_TRUE(sc::Pointer::held());
}

}  // namespace

// A pad SDL makes up (a virtual game controller), read as a real one would be.
class SdlPadTest : public SdlInputTest {
protected:
  // The base fixture is built first, so SDL's events are up and input exists by the time of the
  // poll below. If no virtual pad can be attached, joystick_ stays null and the pad tests skip
  // themselves.
  SdlPadTest() {
    sc::Bindings::reset();
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "Test Pad";
    device_ = SDL_JoystickAttachVirtualEx(&d);
    if (device_ >= 0) joystick_ = SDL_JoystickOpen(device_);
    poll();  // the pad arrives
  }
  // The joystick is closed before its device is detached, and both happen before the base
  // destructor shuts down input.
  ~SdlPadTest() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    sc::Bindings::reset();
  }
  // Setting the axis only stores the value in the virtual pad; the update turns it into an event,
  // and the poll hands it to the game. button works the same way.
  void axis(SDL_GameControllerAxis a, Sint16 v) {
    SDL_JoystickSetVirtualAxis(joystick_, a, v);
    SDL_JoystickUpdate();
    poll();
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    SDL_JoystickUpdate();
    poll();
  }
  // SDL also answers -1 when attaching fails, so one check covers both a failed pad and none at
  // all.
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlPadTest, the_left_trigger_brakes_and_reverses_and_a_rebound_button_does_the_same) {
  if (!joystick_) GTEST_SKIP() << "no virtual pad: " << SDL_GetError();
  struct Case {
    const char* what;
    Sint16 right, left;
    float throttle;
  };
  // A made-up pad's trigger runs over the whole of its joystick axis: -32768 is let go.
  constexpr Sint16 off = -32768, half = 0, full = 32767;
  // The trigger pulled further wins outright. With the right one half way and the left one fully
  // pulled the throttle is -1, not the difference of about -0.5.
  const std::vector<Case> cases = {
      {"at rest", off, off, 0.0f},
      {"right trigger", full, off, 1.0f},
      {"left trigger", off, full, -1.0f},
      {"left pulled further", half, full, -1.0f},
      {"right pulled further", full, half, 1.0f},
  };
  for (const Case& c : cases) {
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, c.right);
    // Both triggers are set before the check, because after the first call the left one still has
    // its value from the case before.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, c.left);
    EXPECT_NEAR(sc::DriveInput::get().throttle, c.throttle, 1e-4f) << c.what;
  }
  // Past half way a trigger is a key too, for bindings and menus.
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, off);
  // The last case left this trigger half way, so it has to be let go before its key can be seen to
  // go down.
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, off);
  EXPECT_FALSE(sc::Input::key(sc::Key::GamepadLeftTrigger));
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, full);
  EXPECT_TRUE(sc::Input::key(sc::Key::GamepadLeftTrigger));
  // Coming back, the key lets go somewhere between half way and rest, so a trigger held near the
  // middle does not flicker.
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, half);
  EXPECT_TRUE(sc::Input::key(sc::Key::GamepadLeftTrigger)) << "half way back is still down";
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, off);
  EXPECT_FALSE(sc::Input::key(sc::Key::GamepadLeftTrigger));

  // Brake moved to the left shoulder: the trigger no longer reverses, the shoulder does.
  ASSERT_EQ(
      sc::Bindings::bind(sc::Action::BrakeReverse, sc::BindSlot::Pad, sc::Key::GamepadLeftShoulder),
      "");
  // The trigger stays fully pulled to the end of the test, so the return to 0 after the shoulder
  // is let go shows again that it no longer counts.
  axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, full);
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.0f);
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  EXPECT_EQ(sc::DriveInput::get().throttle, -1.0f);
  button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.0f);
}

TEST_F(SdlPadTest, the_d_pad_and_the_stick_steer_and_walk) {
  if (!joystick_) GTEST_SKIP() << "no virtual pad: " << SDL_GetError();
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(sc::DriveInput::get().steer, -1.0f);
  // One direction alone already has length 1 and is not scaled.
  EXPECT_EQ(sc::WalkInput::get(), glm::vec2(-1, 0));
  button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_NEAR(sc::DriveInput::get().steer, 1.0f, 1e-4f);
}

TEST_F(SdlInputTest, driving_and_walking_read_the_keys_the_player_bound) {
  // Bindings are static and this fixture does not reset them, so the test does so here and again
  // at its end; otherwise the changed keys would reach later tests.
  sc::Bindings::reset();
  // Up both throttles and walks by default. Giving the two actions different keys shows that each
  // one reads its own binding.
  ASSERT_EQ(sc::Bindings::bind(sc::Action::Throttle, sc::BindSlot::Key, sc::Key::I), "");
  ASSERT_EQ(sc::Bindings::bind(sc::Action::WalkForward, sc::BindSlot::Key, sc::Key::T), "");
  key(SDL_SCANCODE_UP, true);
  poll();
  EXPECT_EQ(sc::DriveInput::get().throttle, 0.0f) << "Up no longer drives";
  key(SDL_SCANCODE_I, true);
  poll();
  EXPECT_EQ(sc::DriveInput::get().throttle, 1.0f);
  EXPECT_EQ(sc::WalkInput::get(), glm::vec2(0, 0)) << "I throttles, it does not walk";
  key(SDL_SCANCODE_T, true);
  poll();
  EXPECT_EQ(sc::WalkInput::get(), glm::vec2(0, 1));
  sc::Bindings::reset();
}
