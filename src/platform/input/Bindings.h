#pragma once
// Every action the player has, with the keys and the gamepad control it is bound to: a key, a
// second key and a pad button (a trigger counts as one). Driving, walking and the menus read
// their keys here, so a rebind reaches every input path at once. Process-wide, main thread.
//
// Actions live in groups that are read at the same time: a key may serve two actions of
// different groups (the arrows steer while driving and move the focus in a menu) but never two
// of one group, and a global action's key serves nothing else. Keys the window keeps for itself
// (the debug overlay, full screen, screenshots, Tab) cannot be bound.
#include "platform/input/Input.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

enum class Action {
  SteerLeft,
  SteerRight,
  Throttle,
  BrakeReverse,
  Handbrake,
  Reset,
  WalkForward,
  WalkBack,
  WalkLeft,
  WalkRight,
  TurnLeft,
  TurnRight,
  Spray,
  Pause,
  MenuUp,
  MenuDown,
  MenuLeft,
  MenuRight,
  Confirm,
  Back,
  Count
};

enum class ActionGroup { Driving, Walking, Menus, Global };

// Which of an action's three bindings: Key and AltKey take keyboard keys, Pad a pad control.
enum class BindSlot { Key, AltKey, Pad };

struct ActionInfo {
  Action action;
  std::string_view id;     // stored: "steer_left"
  std::string_view label;  // shown: "Steer left"
  ActionGroup group;
  Key key, altKey, pad;  // the defaults; Key::Count for none
};

class Bindings {
public:
  static constexpr Key kNone = Key::Count;

  static const std::vector<ActionInfo>& actions();
  static const ActionInfo& info(Action a);
  static std::string_view groupLabel(ActionGroup g);

  static Key get(Action a, BindSlot s);
  // Binds k to one slot of a. An empty string when done; otherwise the reason it was refused,
  // one line for the player ("Up already steers left"), and nothing changed. Binding the key a
  // slot already holds is done and changes nothing; kNone clears the slot.
  static std::string bind(Action a, BindSlot s, Key k);
  static void resetToDefaults();

  // Any of the action's keys or pad control held / gone down this frame.
  static bool held(Action a);
  static bool pressed(Action a);
  // The keys bound to a, in slot order, without the empty ones.
  static std::vector<Key> keysOf(Action a);

  // The bindings that differ from the defaults as text ("throttle=up,w,pad right trigger;...",
  // "none" for an empty slot); load() reads it back over the defaults. An entry that names no
  // action, names no key or would clash with another keeps the action's defaults, with one
  // line per fault in the result; nothing else is lost.
  static std::string save();
  static std::vector<std::string> load(std::string_view text);

  // Called with save()'s text after every change made by bind() and resetToDefaults().
  static void setSaver(std::function<void(const std::string&)> saver);
  // Counts every change, so a page or a shortcut table knows to read the bindings again.
  static std::uint64_t revision();

  // While a controls page waits for a key to bind, shortcuts and focus keys stand still.
  static void setCapturing(bool on);
  static bool capturing();

  // Defaults, no saver, not capturing (tests).
  static void reset();
};

}  // namespace sc
