#include "platform/ui/UiInputSystem.h"

#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/input/Touches.h"
#include "platform/ui/FocusNavigator.h"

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

Slider* UiInputSystem::sliderAt(const std::vector<UiElement>& elements, glm::vec2 p) {
  if (Slider* s = controlAt<Slider>(elements, p); s && s->draggable) return s;
  // The knob stands out of the bar by half its height: a press there counts when what lies on
  // top at that point is only what holds the slider (its row, its panel), not a dialog over it.
  const UiElement* top = nullptr;
  for (auto it = elements.rbegin(); it != elements.rend() && !top; ++it)
    if (it->pixels.contains(p)) top = &*it;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    Slider* s = it->object->getComponent<Slider>();
    if (!s || !s->draggable || !s->isActiveAndEnabled()) continue;
    const Rect& bar = it->pixels;
    const Rect reach{bar.x - bar.h * 0.5f, bar.y - bar.h * 0.5f, bar.w + bar.h, bar.h * 2.0f};
    if (!reach.contains(p)) continue;
    bool holder = !top;
    for (const GameObject* o = &s->gameObject(); o && !holder; o = o->parent())
      holder = top && o == top->object;
    if (holder) return s;
  }
  return nullptr;
}

Slider* UiInputSystem::keySlider() const {
  // The focus, where there is one, takes the pressed slider and moves it with all the menu keys.
  if (const auto* focus = world_.findSystem<FocusNavigator>()) return focus->keySlider();
  Slider* s = keySlider_.get();
  return s && s->isActiveAndEnabled() ? s : nullptr;
}

namespace {
// Moves a held slider to the finger: the value under it along the slider's bar.
void dragSlider(Slider& s, const std::vector<UiElement>& elements, glm::vec2 p) {
  for (const UiElement& el : elements)
    if (el.object == &s.gameObject()) {
      s.setValueByPlayer(s.valueAtPixel(p.x, el.pixels.x, el.pixels.w));
      return;
    }
}
}  // namespace

void UiInputSystem::beginFrame() {
  const glm::vec2 screen(Pointer::screenSize());
  ButtonRouter::PointerFrame f;
  f.position = Pointer::position();
  f.pressed = Pointer::pressed();
  f.held = Pointer::held();
  f.released = Pointer::released();
  const std::vector<UiElement> elements = UiLayout::collect(world_, screen);
  router_.update(elements, f);

  const std::vector<Touches::Contact> touches = Touches::contacts();
  // A finger forgotten without being seen to go up (the touches were reset) lets go as well.
  for (const Grab& g : std::vector<Grab>(grabs_)) {
    if (g.pointer) continue;
    if (std::none_of(touches.begin(), touches.end(), [&](auto& t) { return t.id == g.id; }))
      route({false, g.id, {}, false, false, true}, elements, screen);
  }
  // Any other press takes the keys away from the slider; a press on one gives them to it.
  if (f.pressed) keySlider_ = {};
  route({true, 0, f.position, f.pressed, f.held, f.released}, elements, screen);
  if (Slider* s = world_.findSystem<FocusNavigator>() ? nullptr : keySlider()) {
    if (Input::keyDown(Key::Left)) s->nudge(-1);
    if (Input::keyDown(Key::Right)) s->nudge(1);
  }
  for (const Touches::Contact& t : touches)
    route({false, t.id, t.position, t.pressed, t.held, t.released}, elements, screen);
}

bool UiInputSystem::grabbed(const Component* control) const {
  for (const Grab& g : grabs_)
    if (g.stick.get() == control || g.hold.get() == control || g.wheel.get() == control ||
        g.slider.get() == control)
      return true;
  return false;
}

void UiInputSystem::route(const Contact& c, const std::vector<UiElement>& elements,
                          glm::vec2 screen) {
  auto mine = std::find_if(grabs_.begin(), grabs_.end(),
                           [&](const Grab& g) { return g.pointer == c.pointer && g.id == c.id; });
  if (c.pressed && mine == grabs_.end()) {
    Grab g{c.pointer, c.id, {}, {}, {}, {}};
    // The joystick counts its pixels from the top of the screen.
    const glm::vec2 topDown{c.position.x, screen.y - c.position.y};
    if (Joystick* j = joystickAt(elements, c.position); j && !grabbed(j)) {
      g.stick = j;
      j->press(topDown);
    }
    if (HoldButton* b = holdButtonAt(elements, c.position); b && !grabbed(b)) {
      g.hold = b;
      b->press();
    }
    if (SteeringWheel* w = steeringWheelAt(elements, c.position); w && !grabbed(w)) {
      for (const UiElement& el : elements)
        if (el.object == &w->gameObject()) {
          const Rect& r = el.pixels;
          g.wheel = w;
          w->press(c.position, {r.x + r.w * 0.5f, r.y + r.h * 0.5f}, std::min(r.w, r.h) * 0.5f);
        }
    }
    if (Slider* s = sliderAt(elements, c.position); s && !grabbed(s)) {
      g.slider = s;
      if (c.pointer) keySlider_ = s;
      dragSlider(*s, elements, c.position);
    }
    if (!g.stick && !g.hold && !g.wheel && !g.slider) return;
    grabs_.push_back(g);
    mine = grabs_.end() - 1;
  }
  if (mine == grabs_.end()) return;

  if (c.held) {
    if (Joystick* j = mine->stick.get()) j->drag({c.position.x, screen.y - c.position.y});
    if (SteeringWheel* w = mine->wheel.get()) w->drag(c.position);
    if (Slider* s = mine->slider.get()) dragSlider(*s, elements, c.position);
  }
  if (c.released || !c.held) {
    if (Joystick* j = mine->stick.get()) j->release();
    if (HoldButton* b = mine->hold.get()) b->release();
    if (SteeringWheel* w = mine->wheel.get()) w->release();
    grabs_.erase(mine);
  }
}

}  // namespace sc
