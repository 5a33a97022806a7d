#include "platform/ui/FocusNavigator.h"

#include "platform/input/Bindings.h"
#include "platform/input/Pointer.h"
#include "platform/motion/CharacterController.h"
#include "platform/motion/Joystick.h"
#include "platform/motion/VehicleController.h"
#include "platform/scene/GameObject.h"
#include "platform/services/UiBuild.h"
#include "platform/ui/ButtonRouter.h"
#include "platform/ui/ButtonShortcuts.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/SteeringWheel.h"
#include "platform/ui/UiInputSystem.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sc {
namespace {

constexpr int kRingOrder = 1050;                   // over the ads' close control, under the toast
constexpr float kGap = 6, kInner = 5, kOuter = 5;  // canvas units
// A slider's knob is this many bar heights across (as UiRenderer draws it); the ring goes round
// the knob at either end.
constexpr float kKnob = 1.7f;

const UiElement* elementOf(const std::vector<UiElement>& elements, const Component* c) {
  if (!c) return nullptr;
  for (const UiElement& e : elements)
    if (e.object == &c->gameObject()) return &e;
  return nullptr;
}

glm::vec2 centre(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

bool isSlider(const Component* c) { return dynamic_cast<const Slider*>(c) != nullptr; }

// The first button in reach the game marked as where its panel's focus starts.
Button* marked(const std::vector<Component*>& list) {
  for (Component* c : list)
    if (auto* b = dynamic_cast<Button*>(c); b && b->focusFirst) return b;
  return nullptr;
}

// Where the arrows measure a control from: a button's centre; the point of a slider's bar
// nearest `other`, since a slider is as much at its ends as in its middle (a switch above the
// right end of a bar has the bar, not the next switch, below it).
glm::vec2 aim(const UiElement& e, const Component* c, glm::vec2 other) {
  const glm::vec2 mid = centre(e.pixels);
  if (!isSlider(c)) return mid;
  return {std::clamp(other.x, e.pixels.x, e.pixels.x + e.pixels.w), mid.y};
}

bool heldControl(const GameObject& o, const Button& b) {
  return !b.whileHeld.empty() || o.getComponent<HoldButton>() || o.getComponent<SteeringWheel>() ||
         o.getComponent<Joystick>();
}

}  // namespace

Component* FocusNavigator::focused() const { return focus_.get(); }

Slider* FocusNavigator::keySlider() const {
  auto* s = dynamic_cast<Slider*>(focus_.get());
  return s && s->isActiveAndEnabled() && (shown_ || grabbed_) ? s : nullptr;
}

namespace {
// The control of e the focus may rest on, reached the way a press at its centre would be.
Component* stopOf(const std::vector<UiElement>& elements, const UiElement& e) {
  const glm::vec2 c = centre(e.pixels);
  if (Button* b = e.object->getComponent<Button>()) {
    if (!b->focusable || !b->interactable || !b->isActiveAndEnabled() || heldControl(*e.object, *b))
      return nullptr;
    return ButtonRouter::buttonAt(elements, c) == b ? b : nullptr;
  }
  if (Slider* s = e.object->getComponent<Slider>(); s && s->draggable && s->isActiveAndEnabled())
    return UiInputSystem::sliderAt(elements, c) == s ? s : nullptr;
  return nullptr;
}
}  // namespace

std::vector<Component*> FocusNavigator::focusable(const std::vector<UiElement>& elements,
                                                  glm::vec2 screen) {
  const Rect onScreen{0, 0, screen.x, screen.y};
  std::vector<const UiElement*> found;
  for (const UiElement& e : elements)
    if (onScreen.contains(centre(e.pixels)) && stopOf(elements, e)) found.push_back(&e);
  // Rows from the top: a button whose centre lies within half the smaller height of a row's
  // first button joins that row.
  std::stable_sort(found.begin(), found.end(), [](const UiElement* a, const UiElement* b) {
    return centre(a->pixels).y > centre(b->pixels).y;
  });
  std::vector<Component*> out;
  for (std::size_t i = 0; i < found.size();) {
    std::size_t j = i + 1;
    const float top = centre(found[i]->pixels).y;
    while (j < found.size() && top - centre(found[j]->pixels).y <
                                   0.5f * std::min(found[i]->pixels.h, found[j]->pixels.h))
      ++j;
    std::stable_sort(found.begin() + long(i), found.begin() + long(j),
                     [](const UiElement* a, const UiElement* b) {
                       return centre(a->pixels).x < centre(b->pixels).x;
                     });
    for (std::size_t k = i; k < j; ++k) out.push_back(stopOf(elements, *found[k]));
    i = j;
  }
  return out;
}

Component* FocusNavigator::toward(const std::vector<UiElement>& elements, glm::vec2 screen,
                                  Component* from, glm::vec2 dir) {
  const UiElement* start = elementOf(elements, from);
  if (!start) return nullptr;
  Component* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Component* b : focusable(elements, screen)) {
    if (b == from) continue;
    const UiElement& to = *elementOf(elements, b);
    const glm::vec2 c0 = aim(*start, from, centre(to.pixels));
    const glm::vec2 d = aim(to, b, c0) - c0;
    const float along = glm::dot(d, dir);
    if (along <= 1.0f) continue;
    // Straight ahead beats a little nearer but off to the side.
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  return best;
}

bool FocusNavigator::drivingNow() {
  if (!(world_.clock().timeScale() > 0)) return false;
  if (world_.findComponents<VehicleController>().empty() &&
      world_.findComponents<CharacterController>().empty())
    return false;
  // A panel with its own ok over the running game (the steering chooser) takes the keys.
  return defaults_.empty() || !world_.system<ButtonShortcuts>().find(defaults_);
}

void FocusNavigator::beginFrame() {
  const glm::vec2 screen(Pointer::screenSize());
  const std::vector<UiElement> elements = UiLayout::collect(world_, screen);
  const std::vector<Component*> list = focusable(elements, screen);
  if (Bindings::capturing()) {
    // The page waiting for a key keeps its place; the ring comes back when it is done.
    ring(false);
    return;
  }
  if (drivingNow() || list.empty()) {
    focus_.reset();
    drawRing(elements, screen);
    return;
  }
  ButtonShortcuts& shortcuts = world_.system<ButtonShortcuts>();
  auto in = [&](Component* c) { return c && std::find(list.begin(), list.end(), c) != list.end(); };
  if (Pointer::pressed()) pointing_ = true;
  if (!in(focus_.get())) {
    // A new panel: its confirming button, if it has one in reach, shown at once unless the
    // player is using the mouse.
    Button* first = defaults_.empty() ? nullptr : shortcuts.find(defaults_);
    if (!in(first)) first = marked(list);
    focus_ = in(first) ? first : nullptr;
    shown_ = focus_ && !pointing_;
    grabbed_ = false;
  }
  if (Pointer::pressed()) {
    shown_ = false;
    // The slider pressed takes the focus, so the arrows move the one the player last touched.
    Slider* s = UiInputSystem::sliderAt(elements, Pointer::position());
    grabbed_ = in(s);
    if (grabbed_) focus_ = s;
  }

  // A menu key goes to the focus unless a shortcut of that key reaches a button here.
  auto pressedFree = [&](Action a) {
    for (Key k : Bindings::keysOf(a))
      if (Input::keyDown(k) && !shortcuts.target(k)) return true;
    return false;
  };
  const struct {
    Action action;
    glm::vec2 dir;
  } moves[] = {{Action::MenuUp, {0, 1}},
               {Action::MenuDown, {0, -1}},
               {Action::MenuLeft, {-1, 0}},
               {Action::MenuRight, {1, 0}}};
  for (const auto& m : moves) {
    if (!pressedFree(m.action)) continue;
    if (Slider* s = keySlider(); s && m.dir.y == 0) {
      s->nudge(m.dir.x > 0 ? 1 : -1);
    } else if (!shown_ || !focus_) {
      if (!focus_) focus_ = list.front();
    } else if (Component* next = toward(elements, screen, focus_.get(), m.dir)) {
      focus_ = next;
      grabbed_ = false;
    }
    shown_ = true;
    pointing_ = false;
    break;
  }
  if (Input::keyDown(Key::Tab)) {
    const bool back = Input::key(Key::LeftShift) || Input::key(Key::RightShift);
    const auto at = std::find(list.begin(), list.end(), focus_.get());
    if (!focus_ || at == list.end()) {
      focus_ = back ? list.back() : list.front();
    } else if (shown_) {
      const auto i = std::size_t(at - list.begin());
      focus_ = list[(i + (back ? list.size() - 1 : 1)) % list.size()];
      grabbed_ = false;
    }
    shown_ = true;
    pointing_ = false;
  }
  if (focus_ && shown_ && Bindings::pressed(Action::Confirm)) {
    // The ring's control takes Confirm; a slider has nothing to press, and the panel's ok
    // shortcut should not close it from under the focus either.
    for (Key k : Bindings::keysOf(Action::Confirm))
      if (Input::keyDown(k)) shortcuts.consume(k);
    // The key's doing, as a shortcut's press is: a replay of the keys presses it again.
    const Button::RoutedPresses routed;
    if (auto* b = dynamic_cast<Button*>(focus_.get())) b->press();
  }
  drawRing(UiLayout::collect(world_, screen), screen);
}

void FocusNavigator::ring(bool on) {
  if (GameObject* r = ring_.get()) r->setActive(on);
}

void FocusNavigator::drawRing(const std::vector<UiElement>& elements, glm::vec2 screen) {
  GameObject* ring = ring_.get();
  const UiElement* e = shown() ? elementOf(elements, focused()) : nullptr;
  // A button as big as the window (a splash to tap) needs no ring round its edges.
  if (e && e->pixels.w >= 0.9f * screen.x && e->pixels.h >= 0.9f * screen.y) e = nullptr;
  if (!e) {
    if (ring) ring->setActive(false);
    return;
  }
  if (!ring) {
    ring = &ui::overlayCanvas(world_, "Focus Ring", kRingOrder);
    ring_ = ring;
    const Color dark{0.05f, 0.08f, 0.15f, 1.0f}, light{1, 1, 1, 1};
    for (int i = 0; i < 8; ++i) {
      GameObject& side = ui::box(*ring, "Focus Ring Side", {0, 0}, {1, 1}, i < 4 ? dark : light);
      side.getComponent<Image>()->raycastTarget = false;
    }
  }
  ring->setActive(true);
  const Canvas* canvas = ring->getComponent<Canvas>();
  const CanvasFit fit = UiLayout::fit(screen, canvas->referenceSize, canvas->match);
  Rect px = e->pixels;
  if (isSlider(focused())) {
    const float out = px.h * (kKnob - 1.0f) * 0.5f;
    px = {px.x - px.h * kKnob * 0.5f, px.y - out, px.w + px.h * kKnob, px.h + 2 * out};
  }
  const Rect r{px.x / fit.scale, px.y / fit.scale, px.w / fit.scale, px.h / fit.scale};
  std::size_t i = 0;
  for (Transform* child : ring->transform().children()) {
    // Sides 0-3 the dark outer line, 4-7 the white one just inside it.
    const float out = kGap + kInner + (i < 4 ? kOuter : 0.0f);
    const float width = i < 4 ? kOuter + kInner : kInner;
    const Rect o{r.x - out, r.y - out, r.w + 2 * out, r.h + 2 * out};
    Rect side;
    switch (i % 4) {
      case 0: side = {o.x, o.y + o.h - width, o.w, width}; break;   // top
      case 1: side = {o.x, o.y, o.w, width}; break;                 // bottom
      case 2: side = {o.x, o.y, width, o.h}; break;                 // left
      default: side = {o.x + o.w - width, o.y, width, o.h}; break;  // right
    }
    if (auto* rect = child->gameObject().getComponent<UIRect>()) {
      rect->position = {side.x, side.y};
      rect->size = {side.w, side.h};
    }
    ++i;
  }
}

}  // namespace sc
