#include "platform/ui/ButtonShortcuts.h"

#include "platform/input/Pointer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ButtonRouter.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cctype>

namespace sc {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool answers(const Button& b, std::string_view name) {
  return std::any_of(b.onClick.begin(), b.onClick.end(), [&](const Binding& binding) {
    return ButtonShortcuts::matches(binding, name);
  });
}

}  // namespace

bool ButtonShortcuts::matches(const Binding& binding, std::string_view name) {
  std::string_view op = name, arg, component;
  bool hasArg = false;
  if (const auto colon = op.find(':'); colon != std::string_view::npos) {
    arg = op.substr(colon + 1);
    op = op.substr(0, colon);
    hasArg = true;
  }
  if (const auto dot = op.rfind('.'); dot != std::string_view::npos) {
    component = op.substr(0, dot);
    op = op.substr(dot + 1);
  }
  if (!sameIgnoringCase(binding.op, op)) return false;
  if (hasArg &&
      (binding.arg.kind != OpArg::Kind::String || !sameIgnoringCase(binding.arg.text, arg)))
    return false;
  if (component.empty()) return true;
  const auto* target = dynamic_cast<const Component*>(HandleTable::get(binding.target));
  for (const ComponentType* t = target ? &target->type() : nullptr; t; t = t->base)
    if (sameIgnoringCase(t->name, component)) return true;
  return false;
}

Button* ButtonShortcuts::reachable(const std::vector<UiElement>& elements, glm::vec2 screen,
                                   const std::vector<std::string>& names) {
  const Rect onScreen{0, 0, screen.x, screen.y};
  for (const std::string& name : names)
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      Button* b = it->object->getComponent<Button>();
      if (!b || !b->interactable || !b->isActiveAndEnabled() || !answers(*b, name)) continue;
      const glm::vec2 centre{it->pixels.x + it->pixels.w * 0.5f,
                             it->pixels.y + it->pixels.h * 0.5f};
      if (onScreen.contains(centre) && ButtonRouter::buttonAt(elements, centre) == b) return b;
    }
  return nullptr;
}

void ButtonShortcuts::bind(Key k, std::vector<std::string> names) {
  for (auto& [key, list] : keys_)
    if (key == k) {
      list = std::move(names);
      return;
    }
  keys_.emplace_back(k, std::move(names));
}

const std::vector<std::string>* ButtonShortcuts::namesFor(Key k) const {
  for (const auto& [key, list] : keys_)
    if (key == k) return &list;
  return nullptr;
}

Button* ButtonShortcuts::find(const std::vector<std::string>& names) const {
  const glm::vec2 screen(Pointer::screenSize());
  return reachable(UiLayout::collect(world_, screen), screen, names);
}

Button* ButtonShortcuts::press(const std::vector<std::string>& names) {
  Button* b = find(names);
  return b && b->press() ? b : nullptr;
}

void ButtonShortcuts::beginFrame() {
  // One press per frame at most: Esc and Start together must not pause and resume at once.
  for (const auto& [key, names] : keys_)
    if (Input::keyDown(key) && press(names)) return;
}

}  // namespace sc
