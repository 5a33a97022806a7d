#pragma once
// Taps and clicks on UI buttons. The topmost UI element under the pointer takes the click (a
// panel or a button that is not interactable blocks what lies beneath, as on the phone); when
// it is, or sits inside, an active, interactable button, that button is the one hit. A press
// happens when the pointer goes up over the button it went down on; every frame in between
// that the pointer is still on it, from the frame it went down, is a frame of holding.
#include "platform/scene/Handle.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

#include <vector>

namespace sc {

class ButtonRouter {
public:
  struct PointerFrame {
    glm::vec2 position{0.0f};
    bool pressed = false;  // went down this frame
    bool held = false;
    bool released = false;  // went up this frame
  };

  // One frame of pointer input against the elements of UiLayout::collect.
  void update(const std::vector<UiElement>& elements, const PointerFrame& pointer);

  // The button under the pointer (for the hover look) and the one held down (pressed look).
  Button* hovered() const { return hovered_.get(); }
  Button* pressedOn() const { return down_.get(); }

  // The button a click at p would hit, or nullptr (nothing there, or something else on top).
  static Button* buttonAt(const std::vector<UiElement>& elements, glm::vec2 p);

private:
  Ref<Button> hovered_;
  Ref<Button> down_;
};

}  // namespace sc
