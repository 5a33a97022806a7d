/*
 * Keeps three key slots for each action in one process-wide state, and answers whether an action
 * is held or pressed by asking Input about each filled slot. A table of actions supplies the
 * defaults, names and groups. bind() and load() both put keys through clash(), which decides what
 * may share a key. Changes raise a revision counter; bind() and resetToDefaults() also hand the
 * saved text to the saver, while load() and reset() do not.
 */
#include "platform/input/Bindings.h"

#include <array>
#include <sstream>

namespace sc {
namespace {

constexpr std::size_t kActions = static_cast<std::size_t>(Action::Count);
constexpr Key kNone = Bindings::kNone;

const std::vector<ActionInfo>& table() {
  using G = ActionGroup;
  // A new action needs its row at the same place as in the Action enum, since defaults(), info()
  // and clash() index this table by the action's number.
  static const std::vector<ActionInfo> t = {
      {Action::SteerLeft, "steer_left", "Steer left", G::Driving, Key::Left, Key::A,
       Key::GamepadDpadLeft},
      {Action::SteerRight, "steer_right", "Steer right", G::Driving, Key::Right, Key::D,
       Key::GamepadDpadRight},
      {Action::Throttle, "throttle", "Throttle", G::Driving, Key::Up, Key::W,
       Key::GamepadRightTrigger},
      {Action::BrakeReverse, "brake_reverse", "Brake / reverse", G::Driving, Key::Down, Key::S,
       Key::GamepadLeftTrigger},
      {Action::Handbrake, "handbrake", "Handbrake", G::Driving, Key::Space, kNone, Key::GamepadX},
      {Action::Reset, "reset", "Back on the road", G::Driving, Key::R, kNone, Key::GamepadY},
      {Action::WalkForward, "walk_forward", "Walk forward", G::Walking, Key::Up, Key::W,
       Key::GamepadDpadUp},
      {Action::WalkBack, "walk_back", "Walk back", G::Walking, Key::Down, Key::S,
       Key::GamepadDpadDown},
      {Action::WalkLeft, "walk_left", "Walk left", G::Walking, Key::Left, Key::A,
       Key::GamepadDpadLeft},
      {Action::WalkRight, "walk_right", "Walk right", G::Walking, Key::Right, Key::D,
       Key::GamepadDpadRight},
      {Action::TurnLeft, "turn_left", "Robot turn left", G::Walking, Key::Q, kNone,
       Key::GamepadLeftShoulder},
      {Action::TurnRight, "turn_right", "Robot turn right", G::Walking, Key::E, kNone,
       Key::GamepadRightShoulder},
      {Action::Spray, "spray", "Spray water", G::Walking, Key::Space, kNone, Key::GamepadX},
      {Action::Pause, "pause", "Pause", G::Global, Key::P, kNone, Key::GamepadStart},
      {Action::MenuUp, "menu_up", "Menu up", G::Menus, Key::Up, kNone, Key::GamepadDpadUp},
      {Action::MenuDown, "menu_down", "Menu down", G::Menus, Key::Down, kNone,
       Key::GamepadDpadDown},
      {Action::MenuLeft, "menu_left", "Menu left", G::Menus, Key::Left, kNone,
       Key::GamepadDpadLeft},
      {Action::MenuRight, "menu_right", "Menu right", G::Menus, Key::Right, kNone,
       Key::GamepadDpadRight},
      {Action::Confirm, "confirm", "Confirm", G::Menus, Key::Enter, kNone, Key::GamepadA},
      {Action::Back, "back", "Back", G::Menus, Key::Escape, Key::Backspace, Key::GamepadB},
  };
  return t;
}

using Slots = std::array<Key, 3>;

struct State {
  std::array<Slots, kActions> keys{};
  std::function<void(const std::string&)> saver;
  std::uint64_t revision = 0;
  bool capturing = false;
  bool loaded = false;
};

Slots defaults(Action a) {
  const ActionInfo& i = table()[static_cast<std::size_t>(a)];
  return {i.key, i.altKey, i.pad};
}

State& state() {
  static State s;
  // A fresh slot holds zero, which is Key::Mouse0 and not kNone, so the defaults must go in before
  // anyone reads the slots.
  if (!s.loaded) {
    s.loaded = true;
    for (std::size_t i = 0; i < kActions; ++i) s.keys[i] = defaults(static_cast<Action>(i));
  }
  return s;
}

// An out-of-range action falls back to index 0, SteerLeft, so lookups stay in bounds.
std::size_t at(Action a) {
  const auto i = static_cast<std::size_t>(a);
  return i < kActions ? i : 0;
}

// Global pairs with each group, so P, bound to Pause by default, is refused to Throttle, while two
// different groups that are not global may share a key.
bool together(ActionGroup a, ActionGroup b) {
  return a == b || a == ActionGroup::Global || b == ActionGroup::Global;
}

std::string_view reserved(Key k) {
  switch (k) {
    case Key::Mouse0: return "the mouse button clicks";
    case Key::F1: return "F1 opens the debug overlay";
    case Key::F11: return "F11 switches full screen";
    case Key::F12: return "F12 takes screenshots";
    case Key::Tab: return "Tab moves between buttons";
    default: return {};
  }
}

std::string lower(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z') out[0] = char(out[0] - 'A' + 'a');
  return out;
}

// Why k cannot go to slot s of a as the bindings stand, or empty.
std::string clash(const State& st, Action a, BindSlot s, Key k) {
  if (k == kNone) return {};
  const std::string name(Input::keyLabel(k));
  // Reserved keys are refused before the slot check, so F1 offered to a pad slot gets the reason
  // about the debug overlay.
  if (const std::string_view why = reserved(k); !why.empty())
    return std::string(why) + ": choose another key";
  const bool padSlot = s == BindSlot::Pad;
  if (padSlot != Input::isPadKey(k))
    return padSlot ? name + " is a key: press a gamepad button" : name + " is on the gamepad";
  const ActionInfo& mine = table()[at(a)];
  for (const ActionInfo& other : table()) {
    const Slots& held = st.keys[at(other.action)];
    for (std::size_t j = 0; j < held.size(); ++j) {
      // The slot being bound never clashes with itself, but the action's other two slots do, so
      // one key cannot fill two slots of an action.
      if (held[j] != k || (other.action == a && j == static_cast<std::size_t>(s))) continue;
      if (other.action == a) return name + " is already bound to " + lower(other.label);
      if (together(mine.group, other.group))
        return name + " is already bound to " + lower(other.label);
    }
  }
  return {};
}

// The slots must be written before this is called, as save() reads them from the shared state. The
// revision goes up first, so a saver that asks for it sees the new number.
void changed(State& st) {
  ++st.revision;
  if (st.saver) st.saver(Bindings::save());
}

}  // namespace

const std::vector<ActionInfo>& Bindings::actions() { return table(); }

const ActionInfo& Bindings::info(Action a) { return table()[at(a)]; }

std::string_view Bindings::groupLabel(ActionGroup g) {
  switch (g) {
    case ActionGroup::Driving: return "Driving";
    case ActionGroup::Walking: return "Robot";
    case ActionGroup::Menus: return "Menus";
    case ActionGroup::Global: return "Anywhere";
  }
  return {};
}

Key Bindings::get(Action a, BindSlot s) { return state().keys[at(a)][static_cast<std::size_t>(s)]; }

std::string Bindings::bind(Action a, BindSlot s, Key k) {
  State& st = state();
  Key& slot = st.keys[at(a)][static_cast<std::size_t>(s)];
  // Comes before clash(), so binding the same key again or clearing an empty slot is accepted
  // without a save or a new revision.
  if (slot == k) return {};
  if (std::string why = clash(st, a, s, k); !why.empty()) return why;
  slot = k;
  changed(st);
  return {};
}

void Bindings::resetToDefaults() {
  State& st = state();
  // Writes the slots without clash() and calls the saver once, after the last action; everything
  // is then at its defaults, so the saved text is empty.
  for (std::size_t i = 0; i < kActions; ++i) st.keys[i] = defaults(static_cast<Action>(i));
  changed(st);
}

bool Bindings::held(Action a) {
  for (Key k : state().keys[at(a)])
    if (k != kNone && Input::key(k)) return true;
  return false;
}

// A second key of the action going down counts as a press even while its first is still held.
bool Bindings::pressed(Action a) {
  for (Key k : state().keys[at(a)])
    if (k != kNone && Input::keyDown(k)) return true;
  return false;
}

std::vector<Key> Bindings::keysOf(Action a) {
  std::vector<Key> out;
  for (Key k : state().keys[at(a)])
    if (k != kNone) out.push_back(k);
  return out;
}

std::string Bindings::save() {
  const State& st = state();
  std::string out;
  for (const ActionInfo& i : table()) {
    const Slots& now = st.keys[at(i.action)];
    // Actions at their defaults are left out; load() starts from the defaults, so they come back
    // unchanged. With only Throttle's second key cleared, the text is "throttle=up,none,pad right
    // trigger".
    if (now == defaults(i.action)) continue;
    if (!out.empty()) out += ';';
    out += std::string(i.id) + '=';
    for (std::size_t j = 0; j < now.size(); ++j) {
      if (j) out += ',';
      out += now[j] == kNone ? std::string("none") : std::string(Input::keyName(now[j]));
    }
  }
  return out;
}

std::vector<std::string> Bindings::load(std::string_view text) {
  State& st = state();
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < kActions; ++i) st.keys[i] = defaults(static_cast<Action>(i));
  // Read every entry first, then clear the actions it names, so a stored swap of two keys
  // does not clash with the defaults it replaces.
  std::vector<std::pair<Action, Slots>> entries;
  std::size_t start = 0;
  while (start <= text.size()) {
    // With no ';' left, end is text.size(), so start becomes size + 1 and the loop ends; a
    // trailing ';' leaves an empty entry, which is skipped.
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string_view entry = text.substr(start, end - start);
    start = end + 1;
    if (entry.empty()) continue;
    const std::size_t eq = entry.find('=');
    // Without '=', eq is npos and id is the whole entry; the test below then refuses it even when
    // it matches an action.
    const std::string_view id = entry.substr(0, eq);
    const ActionInfo* info = nullptr;
    for (const ActionInfo& i : table())
      if (i.id == id) info = &i;
    if (!info || eq == std::string_view::npos) {
      problems.push_back("controls: \"" + std::string(entry) + "\" names no action; skipped");
      continue;
    }
    Slots slots{kNone, kNone, kNone};
    std::string_view rest = entry.substr(eq + 1);
    bool ok = true;
    for (std::size_t j = 0; j < slots.size() && ok; ++j) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      const std::string_view name = rest.substr(0, comma);
      rest = comma < rest.size() ? rest.substr(comma + 1) : std::string_view{};
      // Slots left off the end are empty.
      ok = name == "none" || name.empty() || Input::keyFromName(name, slots[j]);
      if (!ok)
        problems.push_back("controls: " + std::string(id) + " names no key \"" + std::string(name) +
                           "\"; its defaults kept");
    }
    // An entry with an unknown key name is left out, so its action keeps the defaults set above
    // and the stored entries are checked against those.
    if (ok) entries.emplace_back(info->action, slots);
  }
  for (const auto& [a, slots] : entries) st.keys[at(a)] = {kNone, kNone, kNone};
  for (const auto& [a, slots] : entries) {
    for (std::size_t j = 0; j < slots.size(); ++j) {
      const auto s = static_cast<BindSlot>(j);
      if (std::string why = clash(st, a, s, slots[j]); !why.empty()) {
        problems.push_back("controls: " + std::string(info(a).id) + ": " + why +
                           "; its defaults kept");
        // Slots placed before the clash are taken back too, so an entry is applied whole or not at
        // all.
        st.keys[at(a)] = {kNone, kNone, kNone};
        // The defaults go back only where they clash with nothing stored.
        const Slots def = defaults(a);
        for (std::size_t d = 0; d < def.size(); ++d)
          if (clash(st, a, static_cast<BindSlot>(d), def[d]).empty()) st.keys[at(a)][d] = def[d];
        break;
      }
      st.keys[at(a)][j] = slots[j];
    }
  }
  // Raised once however many entries were read. The saver is not called, so reading bindings does
  // not write them back.
  ++st.revision;
  return problems;
}

void Bindings::setSaver(std::function<void(const std::string&)> saver) {
  state().saver = std::move(saver);
}

std::uint64_t Bindings::revision() { return state().revision; }

void Bindings::setCapturing(bool on) { state().capturing = on; }

bool Bindings::capturing() { return state().capturing; }

// The revision keeps counting up instead of going back to 0, so a reader that remembers an older
// number still sees a change. The saver is dropped without being called.
void Bindings::reset() {
  State& st = state();
  for (std::size_t i = 0; i < kActions; ++i) st.keys[i] = defaults(static_cast<Action>(i));
  st.saver = nullptr;
  st.capturing = false;
  ++st.revision;
}

}  // namespace sc
