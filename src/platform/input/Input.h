#pragma once
// Keys the game reads, held or changed in the current frame. Key::Mouse0 is the primary
// pointer button read as a key (mouse button 0 or the first finger). Process-wide, main thread.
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

  // "space", "escape", "left", "mouse 0", ...; false for an unknown name.
  static bool keyFromName(std::string_view name, Key& out);
};

}  // namespace sc
