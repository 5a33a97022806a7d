/*
 * Tracks for each key whether it is held and the frames of its last press and release, so
 * keyDown() and keyUp() are comparisons with the current frame. Key changes come in through
 * setKey(); Mouse0 is handed on to Pointer, which keeps its own state. A name table in enum order
 * serves to store, read back and show keys.
 */
#include "platform/input/Input.h"

#include "platform/input/FrameStamp.h"
#include "platform/input/Pointer.h"

#include <array>
#include <limits>
#include <utility>

namespace sc {
namespace {

// Marks an edge that has not happened. It cannot be 0, since that is what FrameStamp gives without
// a World and each key would read as just pressed.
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

// Out-of-range values, Key::Count among them, map to index 0 to stay in bounds.
// keyName(Key::Count) therefore gives "mouse 0", so callers must test for an empty binding first.
std::size_t slot(Key k) {
  const auto i = static_cast<std::size_t>(k);
  return i < kKeys ? i : 0;
}

struct KeyNames {
  Key key;
  std::string_view name;   // stored and read back
  std::string_view label;  // shown
};

// One row per key, in the order of the enum.
constexpr KeyNames kNames[] = {
    {Key::Mouse0, "mouse 0", "Mouse"},
    {Key::Left, "left", "Left"},
    {Key::Right, "right", "Right"},
    {Key::Up, "up", "Up"},
    {Key::Down, "down", "Down"},
    {Key::W, "w", "W"},
    {Key::A, "a", "A"},
    {Key::S, "s", "S"},
    {Key::D, "d", "D"},
    {Key::R, "r", "R"},
    {Key::Space, "space", "Space"},
    {Key::Escape, "escape", "Esc"},
    {Key::Enter, "return", "Enter"},
    {Key::F1, "f1", "F1"},
    {Key::F11, "f11", "F11"},
    {Key::F12, "f12", "F12"},
    {Key::GamepadStart, "joystick button 7", "Pad Start"},
    {Key::GamepadA, "joystick button 0", "Pad A"},
    {Key::GamepadB, "joystick button 1", "Pad B"},
    {Key::GamepadY, "joystick button 3", "Pad Y"},
    {Key::B, "b", "B"},
    {Key::C, "c", "C"},
    {Key::E, "e", "E"},
    {Key::F, "f", "F"},
    {Key::G, "g", "G"},
    {Key::H, "h", "H"},
    {Key::I, "i", "I"},
    {Key::J, "j", "J"},
    {Key::K, "k", "K"},
    {Key::L, "l", "L"},
    {Key::M, "m", "M"},
    {Key::N, "n", "N"},
    {Key::O, "o", "O"},
    {Key::P, "p", "P"},
    {Key::Q, "q", "Q"},
    {Key::T, "t", "T"},
    {Key::U, "u", "U"},
    {Key::V, "v", "V"},
    {Key::X, "x", "X"},
    {Key::Y, "y", "Y"},
    {Key::Z, "z", "Z"},
    {Key::Num0, "0", "0"},
    {Key::Num1, "1", "1"},
    {Key::Num2, "2", "2"},
    {Key::Num3, "3", "3"},
    {Key::Num4, "4", "4"},
    {Key::Num5, "5", "5"},
    {Key::Num6, "6", "6"},
    {Key::Num7, "7", "7"},
    {Key::Num8, "8", "8"},
    {Key::Num9, "9", "9"},
    {Key::Tab, "tab", "Tab"},
    {Key::Backspace, "backspace", "Backspace"},
    {Key::LeftShift, "left shift", "L Shift"},
    {Key::RightShift, "right shift", "R Shift"},
    {Key::LeftCtrl, "left ctrl", "L Ctrl"},
    {Key::RightCtrl, "right ctrl", "R Ctrl"},
    {Key::LeftAlt, "left alt", "L Alt"},
    {Key::RightAlt, "right alt", "R Alt"},
    {Key::Comma, "comma", ","},
    {Key::Period, "period", "."},
    {Key::Slash, "slash", "/"},
    {Key::Semicolon, "semicolon", ";"},
    {Key::Minus, "minus", "-"},
    {Key::Equals, "equals", "="},
    {Key::LeftBracket, "left bracket", "["},
    {Key::RightBracket, "right bracket", "]"},
    {Key::Insert, "insert", "Insert"},
    {Key::Delete, "delete", "Delete"},
    {Key::Home, "home", "Home"},
    {Key::End, "end", "End"},
    {Key::PageUp, "page up", "Page Up"},
    {Key::PageDown, "page down", "Page Down"},
    {Key::F2, "f2", "F2"},
    {Key::F3, "f3", "F3"},
    {Key::F4, "f4", "F4"},
    {Key::F5, "f5", "F5"},
    {Key::F6, "f6", "F6"},
    {Key::F7, "f7", "F7"},
    {Key::F8, "f8", "F8"},
    {Key::F9, "f9", "F9"},
    {Key::F10, "f10", "F10"},
    {Key::GamepadX, "joystick button 2", "Pad X"},
    {Key::GamepadBack, "pad back", "Pad Back"},
    {Key::GamepadGuide, "pad guide", "Pad Guide"},
    {Key::GamepadLeftStick, "pad left stick", "Pad LS"},
    {Key::GamepadRightStick, "pad right stick", "Pad RS"},
    {Key::GamepadLeftShoulder, "pad left shoulder", "Pad LB"},
    {Key::GamepadRightShoulder, "pad right shoulder", "Pad RB"},
    {Key::GamepadDpadUp, "pad dpad up", "Pad Up"},
    {Key::GamepadDpadDown, "pad dpad down", "Pad Down"},
    {Key::GamepadDpadLeft, "pad dpad left", "Pad Left"},
    {Key::GamepadDpadRight, "pad dpad right", "Pad Right"},
    {Key::GamepadLeftTrigger, "pad left trigger", "Pad LT"},
    {Key::GamepadRightTrigger, "pad right trigger", "Pad RT"},
};
// Lets keyName() and keyLabel() index the table directly: a key without a row stops the build
// here, and a row out of place stops it at the check below.
static_assert(std::size(kNames) == kKeys, "one name row per key");

constexpr bool rowsInOrder() {
  for (std::size_t i = 0; i < kKeys; ++i)
    if (kNames[i].key != static_cast<Key>(i)) return false;
  return true;
}
static_assert(rowsInOrder(), "the name rows follow the order of the Key enum");

// Other names read as the same keys (older scenario files and a friendlier spelling).
constexpr std::pair<std::string_view, Key> kAliases[] = {
    {"enter", Key::Enter},    {"pad a", Key::GamepadA}, {"pad b", Key::GamepadB},
    {"pad x", Key::GamepadX}, {"pad y", Key::GamepadY}, {"pad start", Key::GamepadStart},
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
  // A repeated report of the same state leaves the stamps alone, so a key held for many frames
  // counts as pressed only once.
  if (s.held == held) return;
  // A change made inside frame 10 is stamped 10; one made between frames 10 and 11 is stamped 11,
  // so keyDown() sees it in the frame that runs next.
  s.held = held;
  (held ? s.downFrame : s.upFrame) = FrameStamp::forChange();
}

void Input::releaseAll() {
  // Starts at 1 to leave out Mouse0, whose state belongs to Pointer. Going through setKey() stamps
  // a release for the keys that were held, so keyUp() reports them.
  for (std::size_t i = 1; i < kKeys; ++i) setKey(static_cast<Key>(i), false);
}

// Unlike releaseAll(), this drops the stamps as well, so no key reads as just released. Pointer's
// state is not touched.
void Input::reset() { keys() = {}; }

// The table is searched before the aliases; out keeps its value when the name is unknown.
bool Input::keyFromName(std::string_view name, Key& out) {
  for (const KeyNames& n : kNames)
    if (n.name == name) {
      out = n.key;
      return true;
    }
  for (const auto& [n, k] : kAliases)
    if (n == name) {
      out = k;
      return true;
    }
  return false;
}

std::string_view Input::keyName(Key k) { return kNames[slot(k)].name; }

std::string_view Input::keyLabel(Key k) { return kNames[slot(k)].label; }

// Pad keys sit in two places of the enum: four among the early keys, and a run from GamepadX to
// the end. A keyboard key added after GamepadX would count as a pad key here.
bool Input::isPadKey(Key k) {
  return k == Key::GamepadStart || k == Key::GamepadA || k == Key::GamepadB || k == Key::GamepadY ||
         (k >= Key::GamepadX && k < Key::Count);
}

}  // namespace sc
