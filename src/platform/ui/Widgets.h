#pragma once
// The UI widgets the game drives: text labels, images, sliders and buttons. They sit on objects
// with a UIRect; the render layer draws them and the input layer presses the buttons.
#include "platform/scene/Component.h"

#include <functional>
#include <vector>

namespace sc {

class Text : public Component {
public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 36.0f;  // canvas units
  // 0 left, 1 centre, 2 right.
  int align = 1;
  bool bold = false;

  static void describe(TypeBuilder<Text>& t);
  const std::string* reportText() const override { return &text; }
};

class Image : public Component {
public:
  Color color{1, 1, 1, 1};
  float fillAmount = 1.0f;  // 0..1, for radial and bar fills
  // "rect", "rounded", "circle", or an icon name ("lock", "star", "siren", ...).
  std::string shape = "rect";
  // 0: not filled (fillAmount ignored), 1: horizontal, 2: vertical, 3: radial.
  int fillMethod = 0;
  // Whether the image takes pointer clicks (and so blocks buttons beneath it).
  bool raycastTarget = true;

  static void describe(TypeBuilder<Image>& t);
  void setFillAmount(float f);
};

// A bar that shows a value; a draggable one (a volume) also takes the pointer's drags and,
// once pressed, the left and right keys, and runs onValueChanged after each change they make.
class Slider : public Component {
public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Color fillColor{0.2f, 0.8f, 0.3f, 1.0f};
  Color backColor{0.1f, 0.1f, 0.1f, 0.7f};
  // Off for bars that only show progress (loading, timers).
  bool draggable = false;
  // How far one key press moves it; 0 for a twentieth of the range.
  float keyStep = 0.0f;
  std::vector<Binding> onValueChanged;

  static void describe(TypeBuilder<Slider>& t);

  float value() const { return value_; }
  // Clamped to [minValue, maxValue] (and rounded with wholeNumbers), as a UI slider does.
  void setValue(float v);
  // The player moved it: sets the value and, when that changed it, runs onValueChanged. Refused
  // (false) unless it is draggable and active.
  bool setValueByPlayer(float v);
  // The value under pixel x on a bar drawn over the pixels [left, left + width].
  float valueAtPixel(float x, float left, float width) const;
  // Key presses: steps of keyStep, negative towards minValue.
  bool nudge(int steps);
  bool reportValue(double& out) const override {
    out = value_;
    return true;
  }

private:
  float value_ = 0.0f;
};

class Button : public Component {
public:
  bool interactable = true;
  // Whether the keyboard's and the pad's focus stops on it (an ad box it passes by).
  bool focusable = true;
  // Where the focus starts on a panel with no confirming button of its own (the level
  // selection's next mission). Set by the game at run time; not a scene field.
  bool focusFirst = false;
  std::vector<Binding> onClick;
  // Run every frame while the pointer holds the button down and stays on it (turn buttons,
  // pedals); onClick still runs once when it is let go over the button.
  std::vector<Binding> whileHeld;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};  // the pointer is over it
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  static void describe(TypeBuilder<Button>& t);

  // What a tap does: runs every binding in order, if the button is active and interactable.
  // Returns false when the press was refused.
  bool press();
  // One frame of holding: runs every whileHeld binding in order, if active and interactable.
  bool hold();

  // Told of each press and hold made straight from outside (an autoplay's tap or held turn
  // button; held is true for a hold), before it runs: not the ones the pointer or a key shortcut
  // routed (their input is recorded instead), nor those a binding makes. The input recorder
  // keeps them, so a replay can make them again.
  static void setPressObserver(std::function<void(const Button&, bool held)> observer);
  // While one lives, presses and holds are routed ones: the UI input's, the key shortcuts'.
  class RoutedPresses {
  public:
    RoutedPresses();
    ~RoutedPresses();
    RoutedPresses(const RoutedPresses&) = delete;
    RoutedPresses& operator=(const RoutedPresses&) = delete;
  };

private:
  void pressOp() { press(); }
};

}  // namespace sc
