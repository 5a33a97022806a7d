/*
 * Plays the part of a finger: look() lists the active, interactable buttons and keeps the time
 * each was first noticed, and tapNext() presses at most one of them, chosen by its click bindings.
 * tapNext() reads the raw pointers look() gathered, so look() has to run first in the same frame.
 */
#include "app/AutoplayTaps.h"

#include "platform/ui/Widgets.h"

#include <algorithm>

namespace app {
namespace {

bool matches(const sc::Binding& b, const TapStep& s, int number) {
  auto* target = dynamic_cast<sc::Component*>(sc::HandleTable::get(b.target));
  if (!target || target->type().name != s.type || b.op != s.op) return false;
  // A string argument decides alone, whatever arg says. Otherwise arg 0 compares the truncated
  // bound number with the one played, and other values accept any argument.
  if (s.arg2) return b.arg.kind == sc::OpArg::Kind::String && b.arg.text == s.arg2;
  if (s.arg == 0)
    return b.arg.kind == sc::OpArg::Kind::Number && static_cast<int>(b.arg.number) == number;
  return true;
}

}  // namespace

void AutoplayTaps::look() {
  const double now = world_.clock().realTime();
  visible_.clear();
  for (sc::Button* b : world_.findComponents<sc::Button>())
    if (b->interactable && b->gameObject().activeInHierarchy()) visible_.push_back(b);
  // A button that disappears loses its entry, so its pause starts over when it shows again.
  std::erase_if(seen_, [&](const Seen& s) {
    return std::none_of(visible_.begin(), visible_.end(),
                        [&](sc::Button* b) { return b->handle() == s.button; });
  });
  for (sc::Button* b : visible_)
    if (std::none_of(seen_.begin(), seen_.end(),
                     [&](const Seen& s) { return s.button == b->handle(); }))
      seen_.push_back({b->handle(), now});
}

double AutoplayTaps::shownFor(const sc::Button& button) const {
  // since lies far in the future after a tap, hence the floor at 0.
  for (const Seen& s : seen_)
    if (s.button == button.handle()) return std::max(0.0, world_.clock().realTime() - s.since);
  return 0.0;
}

void AutoplayTaps::newScene() {
  tapped_.clear();
  seen_.clear();
  visible_.clear();
}

bool AutoplayTaps::tapNext(std::span<const TapStep> road, int number) {
  const double now = world_.clock().realTime();
  for (const TapStep& step : road) {
    const std::string key = std::string(step.type) + "." + step.op;
    if (!step.repeat && std::find(tapped_.begin(), tapped_.end(), key) != tapped_.end()) continue;
    for (sc::Button* b : visible_) {
      const bool onRoad =
          std::any_of(b->onClick.begin(), b->onClick.end(),
                      [&](const sc::Binding& bind) { return matches(bind, step, number); });
      if (!onRoad) continue;
      auto it = std::find_if(seen_.begin(), seen_.end(),
                             [&](const Seen& s) { return s.button == b->handle(); });
      // A preferred button still in its pause ends the search, so no later step is tapped ahead of
      // it.
      if (it == seen_.end() || now - it->since < kPause) return false;  // wait, as a player reads
      tapped_.push_back(key);
      it->since = now + 1e9;  // one tap per showing
      b->press();
      return true;
    }
  }
  return false;
}

}  // namespace app
