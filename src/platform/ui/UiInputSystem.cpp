#include "platform/ui/UiInputSystem.h"

#include "platform/input/Pointer.h"

namespace sc {

Joystick* UiInputSystem::joystickAt(const std::vector<UiElement>& elements, glm::vec2 p) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->pixels.contains(p)) continue;
    for (GameObject* o = it->object; o; o = o->parent()) {
      if (Joystick* j = o->getComponent<Joystick>()) return j->isActiveAndEnabled() ? j : nullptr;
      if (o->getComponent<Canvas>()) break;
    }
    // Something else on top (a panel, a button) takes the press.
    const Image* img = it->object->getComponent<Image>();
    if (it->object->getComponent<Button>() || (img && img->raycastTarget)) return nullptr;
  }
  return nullptr;
}

void UiInputSystem::beginFrame() {
  const glm::vec2 screen(Pointer::screenSize());
  ButtonRouter::PointerFrame f;
  f.position = Pointer::position();
  f.pressed = Pointer::pressed();
  f.held = Pointer::held();
  f.released = Pointer::released();
  const std::vector<UiElement> elements = UiLayout::collect(world_, screen);
  router_.update(elements, f);

  // The joystick counts its pixels from the top of the screen.
  const glm::vec2 topDown{f.position.x, screen.y - f.position.y};
  if (f.pressed)
    if (Joystick* j = joystickAt(elements, f.position)) {
      stick_ = j;
      j->press(topDown);
    }
  if (Joystick* j = stick_.get()) {
    if (f.held) j->drag(topDown);
    if (f.released || !f.held) {
      j->release();
      stick_.reset();
    }
  }
}

}  // namespace sc
