#pragma once
// Keys that press on-screen buttons, so the keyboard and a gamepad reach every panel a tap does.
// A shortcut names its buttons by what their onClick bindings call, so the engine needs to know
// nothing of the game:
//   "Pause"            a binding to an operation of that name, on any component;
//   "UIManager.Pause"  only on a component of that class (or a subclass);
//   "BtnAction:pause"  only with that string argument.
// Names compare ignoring case. A shortcut presses a button only where a tap could: active,
// interactable, its centre on the screen and nothing over it there, so a panel or an ad on top
// blocks it. Earlier names win; among buttons that answer the same name, the topmost.
//
// While a controls page waits for a key to bind, no shortcut fires.
//
// The window build makes it (world.system<ButtonShortcuts>()) and the app binds its keys. Keys
// are read at the start of each frame, after the window's input has been polled.
#include "platform/input/Bindings.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "platform/ui/UiLayout.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sc {

class Button;
struct Binding;

class ButtonShortcuts : public WorldSystem {
public:
  explicit ButtonShortcuts(World& world) : world_(world) {}

  // Key k, when it goes down, presses the button the names reach. Replaces an earlier bind of k.
  void bind(Key k, std::vector<std::string> names);
  // Any key bound to action a (read afresh each frame, so a rebind takes at once) presses
  // the button the names reach; a held action holds it (whileHeld) every frame it stays down.
  void bindAction(Action a, std::vector<std::string> names);
  void bindHeld(Action a, std::vector<std::string> names);
  // The names k presses: its own bind, else the first action bound to a name list and to k.
  const std::vector<std::string>* namesFor(Key k) const;
  // The button k would press now, or nullptr.
  Button* target(Key k) const;
  // k has been used for something else this frame (the focus pressed its button).
  void consume(Key k) { consumed_.push_back(k); }

  // The button these names reach now (in a window of Pointer::screenSize()), or nullptr.
  // held: answer by the whileHeld bindings instead of onClick.
  Button* find(const std::vector<std::string>& names, bool held = false) const;
  // Presses that button. The button pressed, or nullptr when none was reachable.
  Button* press(const std::vector<std::string>& names);

  void beginFrame() override;

  // The button the names reach among the elements of UiLayout::collect for a screen of this
  // size in pixels.
  static Button* reachable(const std::vector<UiElement>& elements, glm::vec2 screen,
                           const std::vector<std::string>& names, bool held = false);
  // Whether the binding answers to one name of the form above.
  static bool matches(const Binding& binding, std::string_view name);
  // What is wrong with a name, or an empty string: its class must be registered, its operation
  // declared by that class or a subclass (by any class when none is named), and an argument
  // after ':' needs an operation that takes a text. Names compare ignoring case, as above.
  static std::string problemWith(std::string_view name);

private:
  World& world_;
  std::vector<std::pair<Key, std::vector<std::string>>> keys_;
  std::vector<std::pair<Action, std::vector<std::string>>> actions_;
  std::vector<std::pair<Action, std::vector<std::string>>> held_;
  std::vector<Key> consumed_;
};

}  // namespace sc
