#include "platform/input/Input.h"

#include "platform/input/FrameStamp.h"
#include "platform/input/Pointer.h"

#include <array>
#include <limits>
#include <utility>

namespace sc {
namespace {

constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct KeyState {
  bool held = false;
  std::uint64_t downFrame = kNever;
  std::uint64_t upFrame = kNever;
};

std::array<KeyState, kKeys>& keys() {
  static std::array<KeyState, kKeys> k;
  return k;
}

std::size_t slot(Key k) {
  const auto i = static_cast<std::size_t>(k);
  return i < kKeys ? i : 0;
}

constexpr std::pair<std::string_view, Key> kNames[] = {
    {"mouse 0", Key::Mouse0},
    {"left", Key::Left},
    {"right", Key::Right},
    {"up", Key::Up},
    {"down", Key::Down},
    {"w", Key::W},
    {"a", Key::A},
    {"s", Key::S},
    {"d", Key::D},
    {"r", Key::R},
    {"space", Key::Space},
    {"escape", Key::Escape},
    {"return", Key::Enter},
    {"enter", Key::Enter},
    {"f1", Key::F1},
    {"f11", Key::F11},
    {"f12", Key::F12},
    {"joystick button 7", Key::GamepadStart},
    {"joystick button 0", Key::GamepadA},
    {"joystick button 1", Key::GamepadB},
    {"joystick button 3", Key::GamepadY},
};

}  // namespace

bool Input::key(Key k) {
  if (k == Key::Mouse0) return Pointer::held();
  return keys()[slot(k)].held;
}

bool Input::keyDown(Key k) {
  if (k == Key::Mouse0) return Pointer::pressed();
  return keys()[slot(k)].downFrame == FrameStamp::current();
}

bool Input::keyUp(Key k) {
  if (k == Key::Mouse0) return Pointer::released();
  return keys()[slot(k)].upFrame == FrameStamp::current();
}

void Input::setKey(Key k, bool held) {
  if (k == Key::Mouse0) {
    Pointer::setHeld(held);
    return;
  }
  KeyState& s = keys()[slot(k)];
  if (s.held == held) return;
  s.held = held;
  (held ? s.downFrame : s.upFrame) = FrameStamp::forChange();
}

void Input::releaseAll() {
  for (std::size_t i = 1; i < kKeys; ++i) setKey(static_cast<Key>(i), false);
}

void Input::reset() { keys() = {}; }

bool Input::keyFromName(std::string_view name, Key& out) {
  for (const auto& [n, k] : kNames)
    if (n == name) {
      out = k;
      return true;
    }
  return false;
}

}  // namespace sc
