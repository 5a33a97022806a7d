#include "platform/input/SdlInput.h"

#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/Touches.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/TiltInput.h"
#include "platform/motion/WalkInput.h"
#include "platform/services/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace sc {
namespace {

constexpr std::pair<SDL_Scancode, Key> kScancodes[] = {
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
};

// Letters, digits and F2..F10 run in order in both tables.
constexpr Key kLetters[26] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G,
                              Key::H, Key::I, Key::J, Key::K, Key::L, Key::M, Key::N,
                              Key::O, Key::P, Key::Q, Key::R, Key::S, Key::T, Key::U,
                              Key::V, Key::W, Key::X, Key::Y, Key::Z};

bool keyFor(SDL_Scancode s, Key& k) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) {
    k = kLetters[s - SDL_SCANCODE_A];
    return true;
  }
  // SDL runs 1..9 then 0.
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) {
    k = static_cast<Key>(static_cast<int>(Key::Num1) + (s - SDL_SCANCODE_1));
    return true;
  }
  if (s == SDL_SCANCODE_0) {
    k = Key::Num0;
    return true;
  }
  if (s >= SDL_SCANCODE_F2 && s <= SDL_SCANCODE_F10) {
    k = static_cast<Key>(static_cast<int>(Key::F2) + (s - SDL_SCANCODE_F2));
    return true;
  }
  for (const auto& [code, key] : kScancodes)
    if (code == s) {
      k = key;
      return true;
    }
  return false;
}

bool padKeyFor(Uint8 button, Key& k) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_START: k = Key::GamepadStart; return true;
    case SDL_CONTROLLER_BUTTON_A: k = Key::GamepadA; return true;
    case SDL_CONTROLLER_BUTTON_B: k = Key::GamepadB; return true;
    case SDL_CONTROLLER_BUTTON_X: k = Key::GamepadX; return true;
    case SDL_CONTROLLER_BUTTON_Y: k = Key::GamepadY; return true;
    case SDL_CONTROLLER_BUTTON_BACK: k = Key::GamepadBack; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: k = Key::GamepadGuide; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: k = Key::GamepadLeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: k = Key::GamepadRightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: k = Key::GamepadLeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: k = Key::GamepadRightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: k = Key::GamepadDpadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: k = Key::GamepadDpadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: k = Key::GamepadDpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: k = Key::GamepadDpadRight; return true;
    default: return false;
  }
}

// Sticks rest a little off centre: ignore the middle, then rescale to the full range.
float axis(Sint16 raw, float dead) {
  const float v = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
  const float m = std::fabs(v);
  return m < dead ? 0.0f : std::copysign((m - dead) / (1.0f - dead), v);
}

// The accelerometer reads in the device's own axes (portrait, x right, y up); the tilt is
// wanted in the axes of the screen as the display is turned.
glm::vec3 screenAxes(const float d[3]) {
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_LANDSCAPE: return {-d[1], d[0], d[2]};  // right side up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {d[1], -d[0], d[2]};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-d[0], -d[1], d[2]};
    default: return {d[0], d[1], d[2]};
  }
}

}  // namespace

struct SdlInput::Pads {
  std::map<SDL_JoystickID, SDL_GameController*> open;
  SDL_Sensor* accelerometer = nullptr;
};

SdlInput::SdlInput() : pads_(std::make_unique<Pads>()) {
  // Fingers are read as fingers; SDL must not also turn them into mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    log(std::string("input: no gamepad support (") + SDL_GetError() + ")");
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
    for (int i = 0; i < SDL_NumSensors() && !pads_->accelerometer; ++i)
      if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) pads_->accelerometer = SDL_SensorOpen(i);
  if (pads_->accelerometer) log("input: tilt steering reads the accelerometer");
  TiltInput::clear();
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_->open) SDL_GameControllerClose(pad);
  if (pads_->accelerometer) SDL_SensorClose(pads_->accelerometer);
  TiltInput::clear();
  if (SDL_WasInit(SDL_INIT_SENSOR)) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

WindowEvents SdlInput::poll(glm::ivec2 win, glm::ivec2 px) {
  WindowEvents out;
  const glm::vec2 k = win.x > 0 && win.y > 0 ? glm::vec2(px) / glm::vec2(win) : glm::vec2(1.0f);
  // SDL counts y from the top in screen units; the pointer counts pixels from the bottom.
  auto mouse = [&](int x, int y) {
    return glm::vec2(float(x) * k.x, float(px.y) - float(y) * k.y);
  };
  auto touch = [&](float x, float y) {
    return glm::vec2(x * float(px.x), (1.0f - y) * float(px.y));
  };

  bool wentAway = false;  // even if it came back within the same poll
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (filter_ && filter_(e) && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
    switch (e.type) {
      case SDL_QUIT: out.quit = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
            out.focusLost = wentAway = true;
            out.focusGained = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
            out.focusGained = true;
            out.focusLost = false;
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Key key;
        if (e.key.repeat || !keyFor(e.key.keysym.scancode, key)) break;
        // Alt+Enter toggles full screen, as F11 does, and confirms nothing.
        if (key == Key::Enter && e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_ALT)) {
          Input::setKey(Key::F11, true);
          break;
        }
        if (key == Key::Enter && e.type == SDL_KEYUP) Input::setKey(Key::F11, false);
        Input::setKey(key, e.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ < 0)
          Pointer::setPosition(mouse(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
            finger_ < 0)
          Pointer::set(e.type == SDL_MOUSEBUTTONDOWN, mouse(e.button.x, e.button.y));
        break;
      // The first finger down is the pointer; the others only hold on-screen controls.
      case SDL_FINGERDOWN:
        if (finger_ < 0) {
          finger_ = e.tfinger.fingerId;
          Pointer::set(true, touch(e.tfinger.x, e.tfinger.y));
        } else if (e.tfinger.fingerId != finger_) {
          Touches::down(e.tfinger.fingerId, touch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (e.tfinger.fingerId == finger_)
          Pointer::setPosition(touch(e.tfinger.x, e.tfinger.y));
        else
          Touches::move(e.tfinger.fingerId, touch(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (e.tfinger.fingerId == finger_) {
          Pointer::set(false, touch(e.tfinger.x, e.tfinger.y));
          finger_ = -1;
        } else {
          Touches::up(e.tfinger.fingerId, touch(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          pads_->open[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
          log(std::string("input: gamepad \"") +
              (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?") + "\" connected");
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_->open.find(e.cdevice.which); it != pads_->open.end()) {
          SDL_GameControllerClose(it->second);
          pads_->open.erase(it);
        }
        break;
      case SDL_CONTROLLERAXISMOTION: {
        // A trigger is a button too, down past half way and up again below a third, so a
        // trigger resting near the middle does not chatter.
        const bool left = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        if (!left && e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) break;
        const Key key = left ? Key::GamepadLeftTrigger : Key::GamepadRightTrigger;
        const float v = float(e.caxis.value) / 32767.0f;
        if (v > 0.5f) Input::setKey(key, true);
        if (v < 0.33f) Input::setKey(key, false);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        Key key;
        if (padKeyFor(e.cbutton.button, key))
          Input::setKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      default: break;
    }
  }
  if (wentAway) {
    // Keys released while the window was away would otherwise stay down.
    Input::releaseAll();
    Pointer::setHeld(false);
    Touches::releaseAll();
    finger_ = -1;
  }
  float reading[3];
  if (pads_->accelerometer && SDL_SensorGetData(pads_->accelerometer, reading, 3) == 0)
    TiltInput::set(screenAxes(reading));
  readDriving();
  return out;
}

void SdlInput::readDriving() {
  // Keys count 1 while held; of the pad's bound control, a trigger counts as far as it is
  // pulled, a button 1.
  auto keys = [](Action a) {
    for (BindSlot s : {BindSlot::Key, BindSlot::AltKey}) {
      const Key k = Bindings::get(a, s);
      if (k != Bindings::kNone && Input::key(k)) return 1.0f;
    }
    return 0.0f;
  };
  auto padControl = [](SDL_GameController* pad, Action a) {
    const Key k = Bindings::get(a, BindSlot::Pad);
    if (k == Key::GamepadLeftTrigger || k == Key::GamepadRightTrigger)
      return axis(SDL_GameControllerGetAxis(pad, k == Key::GamepadLeftTrigger
                                                     ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                     : SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
                  0.05f);
    return k != Bindings::kNone && Input::key(k) ? 1.0f : 0.0f;
  };
  float throttle = keys(Action::Throttle) - keys(Action::BrakeReverse);
  float steer = keys(Action::SteerRight) - keys(Action::SteerLeft);
  float brake = keys(Action::Handbrake);
  glm::vec2 walk{keys(Action::WalkRight) - keys(Action::WalkLeft),
                 keys(Action::WalkForward) - keys(Action::WalkBack)};
  for (auto& [id, pad] : pads_->open) {
    const float sx = axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), 0.15f);
    const float sy = -axis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), 0.15f);
    const float rt = padControl(pad, Action::Throttle);
    const float lt = padControl(pad, Action::BrakeReverse);
    const float turn = padControl(pad, Action::SteerRight) - padControl(pad, Action::SteerLeft);
    // Whichever control is pushed furthest wins, so keys and pad can be used together.
    if (std::fabs(sx) > std::fabs(steer)) steer = sx;
    if (std::fabs(turn) > std::fabs(steer)) steer = turn;
    // The brake control is the keyboard's Down: it brakes, and from a standstill reverses.
    if (rt > std::fabs(throttle)) throttle = rt;
    if (lt > std::fabs(throttle)) throttle = -lt;
    brake = std::max(brake, padControl(pad, Action::Handbrake));
    const glm::vec2 dpad{padControl(pad, Action::WalkRight) - padControl(pad, Action::WalkLeft),
                         padControl(pad, Action::WalkForward) - padControl(pad, Action::WalkBack)};
    for (const glm::vec2 w : {glm::vec2(sx, sy), dpad})
      if (glm::length(w) > glm::length(walk)) walk = w;
  }
  // Tilt steering joins the keys and sticks where there is an accelerometer; without one, the
  // keys and sticks above are all there is, and the player is told once.
  if (SteeringSettings::mode() == SteeringMode::Tilt) {
    if (TiltInput::available()) {
      const float tilt = TiltInput::steer();
      if (std::fabs(tilt) > std::fabs(steer)) steer = tilt;
    } else if (!tiltFallbackLogged_) {
      log("input: no accelerometer, so tilt steering follows the gamepad stick or the arrow keys");
      tiltFallbackLogged_ = true;
    }
  }
  // Only changes are written: the on-screen pedals and wheel write the same input, and an idle
  // keyboard must not overwrite them every frame.
  if (throttle != throttle_) DriveInput::setThrottle(throttle_ = throttle);
  if (steer != steer_) DriveInput::setSteer(steer_ = steer);
  if (brake != brake_) DriveInput::setBrake(brake_ = brake);
  if (walk != walk_) WalkInput::set(walk_ = walk);
}

}  // namespace sc
