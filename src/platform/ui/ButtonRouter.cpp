#include "platform/ui/ButtonRouter.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace sc {
namespace {

bool takesClicks(const GameObject& o) {
  if (o.getComponent<Button>()) return true;
  const Image* img = o.getComponent<Image>();
  return img && img->raycastTarget && img->isActiveAndEnabled();
}

}  // namespace

Button* ButtonRouter::buttonAt(const std::vector<UiElement>& elements, glm::vec2 p) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->pixels.contains(p) || !takesClicks(*it->object)) continue;
    // The first element hit decides: it belongs to the nearest button at or above it.
    for (GameObject* o = it->object; o; o = o->parent()) {
      if (Button* b = o->getComponent<Button>())
        return b->interactable && b->isActiveAndEnabled() ? b : nullptr;
      if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
  }
  return nullptr;
}

void ButtonRouter::update(const std::vector<UiElement>& elements, const PointerFrame& pointer) {
  Button* under = buttonAt(elements, pointer.position);
  hovered_ = under;
  if (pointer.pressed) down_ = under;
  if (pointer.released || (!pointer.held && !pointer.pressed)) {
    Button* pressed = down_.get();
    down_.reset();
    // Tap and release may arrive in the same frame; both count.
    if (pointer.released && pressed && pressed == under) {
      const Button::RoutedPresses routed;
      pressed->press();
    }
  } else if (Button* held = down_.get(); held && held == under) {
    const Button::RoutedPresses routed;
    held->hold();
  }
}

}  // namespace sc
