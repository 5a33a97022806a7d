#pragma once
// Keys the game reads, held or changed in the current frame. Key::Mouse0 is the primary
// pointer button read as a key (mouse button 0 or the first finger). Keyboard keys are read by
// their place on the keyboard; the gamepad's buttons and triggers (a trigger pulled more than
// halfway is down) are keys too, so any action can be bound to any of them. Process-wide, main
// thread.
#include <string_view>

namespace sc {

enum class Key {
  Mouse0,
  Left,
  Right,
  Up,
  Down,
  W,
  A,
  S,
  D,
  R,
  Space,
  Escape,
  Enter,
  F1,
  F11,  // also Alt+Enter: the window's full-screen toggle
  F12,
  GamepadStart,
  GamepadA,
  GamepadB,
  GamepadY,
  // The rest of the keyboard a player may bind.
  B,
  C,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  T,
  U,
  V,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftCtrl,
  RightCtrl,
  LeftAlt,
  RightAlt,
  Comma,
  Period,
  Slash,
  Semicolon,
  Minus,
  Equals,
  LeftBracket,
  RightBracket,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  // The rest of the gamepad.
  GamepadX,
  GamepadBack,
  GamepadGuide,
  GamepadLeftStick,
  GamepadRightStick,
  GamepadLeftShoulder,
  GamepadRightShoulder,
  GamepadDpadUp,
  GamepadDpadDown,
  GamepadDpadLeft,
  GamepadDpadRight,
  GamepadLeftTrigger,
  GamepadRightTrigger,
  Count
};

class Input {
public:
  static bool key(Key k);
  // Went down / up in the current frame; a change made between frames counts for the next one.
  static bool keyDown(Key k);
  static bool keyUp(Key k);
  static void setKey(Key k, bool held);
  // Releases every key (the window lost focus: no key stays stuck down).
  static void releaseAll();
  static void reset();

  // "space", "escape", "left", "mouse 0", "pad x", ...; false for an unknown name.
  static bool keyFromName(std::string_view name, Key& out);
  // The name keyFromName reads back (the first of a key's names); stored bindings use it.
  static std::string_view keyName(Key k);
  // What a player reads: "Up", "W", "Space", "Pad A", "Pad LT".
  static std::string_view keyLabel(Key k);
  static bool isPadKey(Key k);
};

}  // namespace sc
