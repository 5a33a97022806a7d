#include "platform/ui/UiInputSystem.h"

#include "platform/input/Pointer.h"

#include <algorithm>

namespace sc {
namespace {

// The control of type T a press at p lands on: the topmost element there that carries one, or
// sits inside one, as long as nothing that takes presses (a panel, a button) lies on top.
template <class T> T* controlAt(const std::vector<UiElement>& elements, glm::vec2 p) {
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->pixels.contains(p)) continue;
    for (GameObject* o = it->object; o; o = o->parent()) {
      if (T* c = o->getComponent<T>()) return c->isActiveAndEnabled() ? c : nullptr;
      if (o->getComponent<Canvas>()) break;
    }
    const Image* img = it->object->getComponent<Image>();
    if (it->object->getComponent<Button>() || (img && img->raycastTarget)) return nullptr;
  }
  return nullptr;
}

}  // namespace

Joystick* UiInputSystem::joystickAt(const std::vector<UiElement>& elements, glm::vec2 p) {
  return controlAt<Joystick>(elements, p);
}

HoldButton* UiInputSystem::holdButtonAt(const std::vector<UiElement>& elements, glm::vec2 p) {
  return controlAt<HoldButton>(elements, p);
}

SteeringWheel* UiInputSystem::steeringWheelAt(const std::vector<UiElement>& elements, glm::vec2 p) {
  return controlAt<SteeringWheel>(elements, p);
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

  if (f.pressed) {
    if (HoldButton* b = holdButtonAt(elements, f.position)) {
      hold_ = b;
      b->press();
    }
    if (SteeringWheel* w = steeringWheelAt(elements, f.position)) {
      for (const UiElement& el : elements)
        if (el.object == &w->gameObject()) {
          const Rect& r = el.pixels;
          wheel_ = w;
          w->press(f.position, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, std::min(r.w, r.h) * 0.5f);
        }
    }
  }
  if (SteeringWheel* w = wheel_.get()) {
    if (f.held) w->drag(f.position);
  }
  if (f.released || !f.held) {
    if (HoldButton* b = hold_.get()) b->release();
    if (SteeringWheel* w = wheel_.get()) w->release();
    hold_.reset();
    wheel_.reset();
  }
}

}  // namespace sc
