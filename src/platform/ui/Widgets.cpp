#include "platform/ui/Widgets.h"

#include "platform/services/Log.h"

#include <algorithm>
#include <cmath>

namespace sc {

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
      .field("backColor", &Slider::backColor);
}

void Slider::setValue(float v) {
  if (std::isnan(v)) return;
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  value_ = v;
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("whileHeld", &Button::whileHeld)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .op("Press", &Button::pressOp);
}

namespace {
bool runBindings(const Button& button, const std::vector<Binding>& list) {
  if (!button.interactable || !button.isActiveAndEnabled()) return false;
  // Copy first: a binding may reload the scene or change this button.
  const std::vector<Binding> bindings = list;
  for (const Binding& b : bindings) {
    auto* target = dynamic_cast<Component*>(HandleTable::get(b.target));
    if (!target) continue;
    target->call(b.op, b.arg);
  }
  return true;
}
}  // namespace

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
  if (g_pressDepth == 0 && g_routed == 0 && pressObserver()) pressObserver()(*this, false);
  ++g_pressDepth;
  const bool ran = runBindings(*this, onClick);
  --g_pressDepth;
  return ran;
}

bool Button::hold() {
  if (!interactable || !isActiveAndEnabled()) return false;
  if (g_pressDepth == 0 && g_routed == 0 && pressObserver()) pressObserver()(*this, true);
  ++g_pressDepth;
  const bool ran = runBindings(*this, whileHeld);
  --g_pressDepth;
  return ran;
}

void Button::setPressObserver(std::function<void(const Button&, bool)> observer) {
  pressObserver() = std::move(observer);
}

Button::RoutedPresses::RoutedPresses() { ++g_routed; }
Button::RoutedPresses::~RoutedPresses() { --g_routed; }

SC_REGISTER_COMPONENT(Text)
SC_REGISTER_COMPONENT(Image)
SC_REGISTER_COMPONENT(Slider)
SC_REGISTER_COMPONENT(Button)

}  // namespace sc
