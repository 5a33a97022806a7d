/*
 * Turns pointer, key and scene calls into widget state and runs the bindings attached to them.
 * Player input on a slider goes through setValueByPlayer, which checks permission, lets setValue
 * limit the number and then runs the bindings if the value moved; setValue by itself runs none.
 * Button presses and holds share two counters that decide whether the observer hears of them.
 */
#include "platform/ui/Widgets.h"

#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {
void runBindings(const std::vector<Binding>& list) {
  // Copy first: a binding may reload the scene or change the widget.
  const std::vector<Binding> bindings = list;
  // Each target is looked up when its turn comes, so the lookup reflects what earlier bindings
  // did. One that yields no Component is skipped and the rest still run.
  for (const Binding& b : bindings) {
    auto* target = dynamic_cast<Component*>(HandleTable::get(b.target));
    if (!target) continue;
    target->call(b.op, b.arg);
  }
}
}  // namespace

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("color", &Text::color)
      .field("fontSize", &Text::fontSize)
      .field("align", &Text::align)
      .field("bold", &Text::bold);
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("color", &Image::color)
      .field("fillAmount", &Image::fillAmount)
      .field("shape", &Image::shape)
      .field("fillMethod", &Image::fillMethod)
      .field("raycastTarget", &Image::raycastTarget);
}

void Image::setFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }

void Slider::describe(TypeBuilder<Slider>& t) {
  t.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value_)
      .field("fillColor", &Slider::fillColor)
      .field("backColor", &Slider::backColor)
      .field("draggable", &Slider::draggable)
      .field("keyStep", &Slider::keyStep)
      .field("onValueChanged", &Slider::onValueChanged);
}

void Slider::setValue(float v) {
  // NaN would pass through the clamp and be stored, so the old value is kept.
  if (std::isnan(v)) return;
  // The bounds may be given in reverse, and std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  value_ = v;
}

bool Slider::setValueByPlayer(float v) {
  if (!draggable || !isActiveAndEnabled()) return false;
  const float before = value_;
  setValue(v);
  // The comparison uses the limited value, so dragging on past the end of the bar runs nothing,
  // though the move still counts as accepted.
  if (value_ != before) runBindings(onValueChanged);
  return true;
}

float Slider::valueAtPixel(float x, float left, float width) const {
  // Written as a negation so that a NaN width also returns here, along with zero and negative
  // ones.
  if (!(width > 0.0f)) return value_;
  const float frac = std::clamp((x - left) / width, 0.0f, 1.0f);
  // Works for a reversed range too: from 10 to 0, a quarter of the way along gives 7.5.
  return minValue + (maxValue - minValue) * frac;
}

bool Slider::nudge(int steps) {
  const float step = keyStep > 0.0f ? keyStep : std::abs(maxValue - minValue) / 20.0f;
  // In a range from 10 to 0 with no keyStep, one positive step subtracts 0.5.
  const float towardsMax = maxValue >= minValue ? 1.0f : -1.0f;
  return setValueByPlayer(value_ + towardsMax * step * static_cast<float>(steps));
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("focusable", &Button::focusable)
      .field("onClick", &Button::onClick)
      .field("whileHeld", &Button::whileHeld)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .op("Press", &Button::pressOp);
}

namespace {
int g_pressDepth = 0;  // presses running now: a binding's press is part of the outer one
int g_routed = 0;      // RoutedPresses alive
std::function<void(const Button&, bool)>& pressObserver() {
  static std::function<void(const Button&, bool)> f;
  return f;
}
}  // namespace

bool Button::press() {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Bindings run at depth 1 or more, so a press or hold they make does not reach the observer
  // again.
  if (g_pressDepth == 0 && g_routed == 0 && pressObserver()) pressObserver()(*this, false);
  ++g_pressDepth;
  runBindings(onClick);
  --g_pressDepth;
  return true;
}

bool Button::hold() {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (g_pressDepth == 0 && g_routed == 0 && pressObserver()) pressObserver()(*this, true);
  ++g_pressDepth;
  runBindings(whileHeld);
  --g_pressDepth;
  return true;
}

void Button::setPressObserver(std::function<void(const Button&, bool)> observer) {
  pressObserver() = std::move(observer);
}

// A count rather than a flag, so that scopes can nest and the inner one's end leaves the outer in
// force.
Button::RoutedPresses::RoutedPresses() { ++g_routed; }
Button::RoutedPresses::~RoutedPresses() { --g_routed; }

SC_REGISTER_COMPONENT(Text)
SC_REGISTER_COMPONENT(Image)
SC_REGISTER_COMPONENT(Slider)
SC_REGISTER_COMPONENT(Button)

}  // namespace sc
