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
// The window build makes it (world.system<ButtonShortcuts>()) and the app binds its keys. Keys
// are read at the start of each frame, after the window's input has been polled.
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
  const std::vector<std::string>* namesFor(Key k) const;

  // The button these names reach now (in a window of Pointer::screenSize()), or nullptr.
  Button* find(const std::vector<std::string>& names) const;
  // Presses that button. The button pressed, or nullptr when none was reachable.
  Button* press(const std::vector<std::string>& names);

  void beginFrame() override;

  // The button the names reach among the elements of UiLayout::collect for a screen of this
  // size in pixels.
  static Button* reachable(const std::vector<UiElement>& elements, glm::vec2 screen,
                           const std::vector<std::string>& names);
  // Whether the binding answers to one name of the form above.
  static bool matches(const Binding& binding, std::string_view name);
  // What is wrong with a name, or an empty string: its class must be registered, its operation
  // declared by that class or a subclass (by any class when none is named), and an argument
  // after ':' needs an operation that takes a text. Names compare ignoring case, as above.
  static std::string problemWith(std::string_view name);

private:
  World& world_;
  std::vector<std::pair<Key, std::vector<std::string>>> keys_;
};

}  // namespace sc
