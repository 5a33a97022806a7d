#pragma once
// The keyboard's and the pad's way round a menu: one button of the panel on top has the focus,
// drawn as a ring (a white line inside a dark one, so it shows on light and dark backgrounds
// alike). The menu keys (arrows and the D-pad by default, see Bindings) move it to the nearest
// button that way, Tab and Shift+Tab step through the panel in reading order, and Confirm
// presses it. A focusable button is one a tap could reach (as ButtonShortcuts sees it) that is
// not held like a pedal or a turn button.
//
// A draggable slider a press could reach is a focus stop too. While it has the focus, left and
// right move its value a key step (as a drag does, through its bindings), up, down and Tab move
// on, and Confirm does nothing. A press on a slider gives it the focus, so the keys move it at
// once; with a navigator about, UiInputSystem leaves the keys to it.
//
// A panel opens with the focus on the button Confirm would press anyway (its ok, play or
// select), so Enter keeps meaning what it meant; else on a button the game marked
// (Button::focusFirst, the level selection's next mission); with neither, the focus appears at
// the first key that moves it, so Enter alone never picks restart or quit. A mouse press hides the
// ring (and keeps it hidden on new panels) until the next menu key. While a vehicle or the robot is
// being driven in running time, the keys drive and the focus stands aside, unless a panel with its
// own ok is up over the game.
//
// Make it before ButtonShortcuts (world.system<FocusNavigator>()), so that a Confirm that
// pressed the focused button is not also taken by a shortcut, and a menu key a shortcut uses
// (the garage's left and right) is left to it.
#include "platform/scene/Handle.h"
#include "platform/scene/World.h"
#include "platform/ui/UiLayout.h"

#include <string>
#include <vector>

namespace sc {

class Button;
class ButtonShortcuts;
class Slider;

class FocusNavigator : public WorldSystem {
public:
  explicit FocusNavigator(World& world) : world_(world) {}

  // Which button takes the focus first on a new panel (the names of ButtonShortcuts).
  void setDefaultNames(std::vector<std::string> names) { defaults_ = std::move(names); }

  // The focused control: a Button or a draggable Slider.
  Component* focused() const;
  bool shown() const { return shown_ && focused(); }
  // The focused slider while left and right move it (its ring shows, or it was pressed), or
  // nullptr.
  Slider* keySlider() const;

  void beginFrame() override;

  // The controls the focus may rest on, in reading order: rows from the top, each left to right.
  static std::vector<Component*> focusable(const std::vector<UiElement>& elements,
                                           glm::vec2 screen);
  // The nearest of them from `from` in direction dir (x right, y up), or nullptr.
  static Component* toward(const std::vector<UiElement>& elements, glm::vec2 screen,
                           Component* from, glm::vec2 dir);

private:
  void ring(bool on);
  void drawRing(const std::vector<UiElement>& elements, glm::vec2 screen);
  bool drivingNow();

  World& world_;
  std::vector<std::string> defaults_;
  Ref<Component> focus_;
  bool shown_ = false;
  bool grabbed_ = false;   // the focused slider was pressed: the keys move it without the ring
  bool pointing_ = false;  // the mouse was used since the last menu key
  Ref<GameObject> ring_;
};

}  // namespace sc
