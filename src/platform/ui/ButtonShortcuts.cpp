/*
 * Presses on-screen buttons from the keyboard or pad by comparing shortcut names with what each
 * button's bindings call. beginFrame goes through held actions, then keys, then actions, and hands
 * each name list to find, which collects the current layout and lets reachable choose a button. No
 * button is cached, so an opened or closed panel counts at the next lookup. ButtonRouter::buttonAt
 * has the last word, which keeps shortcuts in step with real clicks. Keys passed to consume are
 * skipped by one beginFrame.
 */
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
           // A plain char may be negative, and std::tolower is undefined for negative values other
           // than EOF, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A shortcut name taken apart: "Class.Op:arg".
struct Name {
  // Views into the string given to parse, which must outlive them.
  std::string_view component, op, arg;
  bool hasArg = false;
};

// The argument is cut off first, so a dot inside it is not taken for the class separator:
// "A.Go:x.y" gives component A, op Go and arg x.y.
Name parse(std::string_view name) {
  Name n;
  n.op = name;
  if (const auto colon = n.op.find(':'); colon != std::string_view::npos) {
    n.arg = n.op.substr(colon + 1);
    n.op = n.op.substr(0, colon);
    // Tells "Pause:", which matches only an empty string argument, from "Pause", which matches
    // whatever the argument is.
    n.hasArg = true;
  }
  if (const auto dot = n.op.rfind('.'); dot != std::string_view::npos) {
    n.component = n.op.substr(0, dot);
    n.op = n.op.substr(dot + 1);
  }
  return n;
}

bool answers(const Button& b, std::string_view name, bool held) {
  const std::vector<Binding>& list = held ? b.whileHeld : b.onClick;
  return std::any_of(list.begin(), list.end(), [&](const Binding& binding) {
    return ButtonShortcuts::matches(binding, name);
  });
}

}  // namespace

bool ButtonShortcuts::matches(const Binding& binding, std::string_view name) {
  const Name n = parse(name);
  if (!sameIgnoringCase(binding.op, n.op)) return false;
  if (n.hasArg &&
      (binding.arg.kind != OpArg::Kind::String || !sameIgnoringCase(binding.arg.text, n.arg)))
    return false;
  if (n.component.empty()) return true;
  // When the cast gives null the loop below never starts, so a name with a class part does not
  // match.
  const auto* target = dynamic_cast<const Component*>(HandleTable::get(binding.target));
  for (const ComponentType* t = target ? &target->type() : nullptr; t; t = t->base)
    if (sameIgnoringCase(t->name, n.component)) return true;
  return false;
}

std::string ButtonShortcuts::problemWith(std::string_view name) {
  const Name n = parse(name);
  const std::string quoted = "\"" + std::string(name) + "\"";
  if (n.op.empty()) return quoted + " names no operation";
  const std::vector<const ComponentType*> types = ComponentRegistry::get().all();
  const ComponentType* named = nullptr;
  if (!n.component.empty()) {
    for (const ComponentType* t : types)
      if (sameIgnoringCase(t->name, n.component)) named = t;
    if (!named) return quoted + ": no component class is called " + std::string(n.component);
  }
  bool found = false, takesText = false;
  for (const ComponentType* t : types) {
    if (named && !t->isA(*named)) continue;
    for (const OpInfo& op : t->ops)
      if (sameIgnoringCase(op.name, n.op)) {
        found = true;
        // Several classes may declare the operation; one version that takes a string is enough to
        // allow an argument.
        takesText = takesText || op.param == OpInfo::Param::String;
      }
  }
  const std::string where = named ? named->name + " (or a subclass)" : std::string("any class");
  if (!found) return quoted + ": " + where + " has no operation " + std::string(n.op);
  if (n.hasArg && !takesText)
    return quoted + ": " + std::string(n.op) + " of " + where + " takes no text argument";
  return {};
}

Button* ButtonShortcuts::reachable(const std::vector<UiElement>& elements, glm::vec2 screen,
                                   const std::vector<std::string>& names, bool held) {
  const Rect onScreen{0, 0, screen.x, screen.y};
  for (const std::string& name : names)
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
      Button* b = it->object->getComponent<Button>();
      if (!b || !b->interactable || !b->isActiveAndEnabled() || !answers(*b, name, held)) continue;
      const glm::vec2 centre{it->pixels.x + it->pixels.w * 0.5f,
                             it->pixels.y + it->pixels.h * 0.5f};
      // Only the centre is tested: a button covered at its edge still counts, while one covered at
      // its centre is passed over and the search goes on.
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

// Unlike bind, this appends without looking for an earlier entry, so two lists for one action both
// stay and are tried in the order they were added.
void ButtonShortcuts::bindAction(Action a, std::vector<std::string> names) {
  actions_.emplace_back(a, std::move(names));
}

void ButtonShortcuts::bindHeld(Action a, std::vector<std::string> names) {
  held_.emplace_back(a, std::move(names));
}

const std::vector<std::string>* ButtonShortcuts::namesFor(Key k) const {
  for (const auto& [key, list] : keys_)
    if (key == k) return &list;
  for (const auto& [a, list] : actions_)
    for (Key bound : Bindings::keysOf(a))
      if (bound == k) return &list;
  return nullptr;
}

Button* ButtonShortcuts::target(Key k) const {
  const std::vector<std::string>* names = namesFor(k);
  return names ? find(*names) : nullptr;
}

Button* ButtonShortcuts::find(const std::vector<std::string>& names, bool held) const {
  const glm::vec2 screen(Pointer::screenSize());
  return reachable(UiLayout::collect(world_, screen), screen, names, held);
}

// Also returns null when the button was found but its press() gave false, which lets beginFrame
// try the next candidate.
Button* ButtonShortcuts::press(const std::vector<std::string>& names) {
  Button* b = find(names);
  const Button::RoutedPresses routed;
  return b && b->press() ? b : nullptr;
}

void ButtonShortcuts::beginFrame() {
  std::vector<Key> consumed;
  // Emptied before the capturing check, so a consumed key does not linger until the capture ends.
  consumed.swap(consumed_);
  if (Bindings::capturing()) return;
  auto used = [&](Key k) {
    return std::find(consumed.begin(), consumed.end(), k) != consumed.end();
  };
  // Held actions look at neither the consumed keys nor the one-press limit, so several buttons can
  // be held in one frame.
  for (const auto& [a, names] : held_)
    if (Bindings::held(a))
      if (Button* b = find(names, true)) b->hold();
  // One press per frame at most: Esc and Start together must not pause and resume at once.
  for (const auto& [key, names] : keys_)
    if (!used(key) && Input::keyDown(key) && press(names)) return;
  for (const auto& [a, names] : actions_)
    for (Key k : Bindings::keysOf(a))
      if (!used(k) && Input::keyDown(k) && press(names)) return;
}

}  // namespace sc
