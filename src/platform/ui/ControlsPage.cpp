/*
 * Builds a table of actions and their bindings from UI objects and, when editable, lets the player
 * change a binding by picking its cell. The first enable runs build, which gives each cell a
 * button that calls Rebind with the cell's number; Rebind starts a wait, and onUpdate offers the
 * next key to Bindings::bind. The wait and the capturing flag of Bindings start and end together,
 * which holds back shortcuts and the focus ring meanwhile. The texts come from Bindings through
 * refresh, also when onUpdate sees a new revision.
 */
#include "platform/ui/ControlsPage.h"

#include "platform/input/FrameStamp.h"
#include "platform/input/Input.h"
#include "platform/input/Pointer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/services/Toast.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"

namespace sc {
namespace {

// 15 lines in the taller column fit above the prompt on the shortest canvas (21:9, 935 high).
constexpr float kLine = 40, kCell = 140, kLabel = 300, kFont = 24;
const Color kCellFace{0.16f, 0.22f, 0.33f, 1.0f};
const Color kHeading{1.0f, 0.8f, 0.2f, 1.0f};
const Color kGrey{0.62f, 0.69f, 0.77f, 1.0f};
// Cells are numbered action * kSlots + slot, and Rebind takes that number apart again, so the
// headings in build must keep the order of the BindSlot values.
constexpr std::size_t kSlots = 3;

// Here `at` runs from the middle of the parent's top edge to the new object's top left corner; y
// grows upwards, so lower rows have a more negative y.
GameObject& node(GameObject& parent, std::string name, glm::vec2 at, glm::vec2 size) {
  GameObject& o = parent.world().createObject(std::move(name), &parent);
  auto& r = o.addComponent<UIRect>();
  r.anchorMin = r.anchorMax = {0.5f, 1.0f};
  r.pivot = {0.0f, 1.0f};
  r.position = at;
  r.size = size;
  return o;
}

Text& words(GameObject& o, std::string text, Color color, int align, bool bold = false) {
  auto& t = o.addComponent<Text>();
  t.text = std::move(text);
  t.fontSize = kFont;
  t.color = color;
  t.align = align;
  t.bold = bold;
  return t;
}

// The groups in each of the two columns.
const std::vector<std::vector<ActionGroup>>& columns() {
  // An action whose group is in neither column gets no row; its entries in cells_ stay empty and
  // refresh skips them.
  static const std::vector<std::vector<ActionGroup>> c = {
      {ActionGroup::Driving, ActionGroup::Menus}, {ActionGroup::Walking, ActionGroup::Global}};
  return c;
}

// Changes ASCII capitals only, so that a label can stand inside the prompt's sentence: "Throttle"
// becomes "throttle".
std::string lowerFirst(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out[0] >= 'A' && out[0] <= 'Z') out[0] = char(out[0] - 'A' + 'a');
  return out;
}

}  // namespace

void ControlsPage::describe(TypeBuilder<ControlsPage>& t) {
  t.field("editable", &ControlsPage::editable)
      .field("top", &ControlsPage::top)
      .field("promptAt", &ControlsPage::promptAt)
      .op("Open", &ControlsPage::Open)
      .op("Close", &ControlsPage::Close)
      .op("Rebind", &ControlsPage::Rebind)
      .op("ResetDefaults", &ControlsPage::ResetDefaults)
      .op("Cancel", &ControlsPage::Cancel);
}

std::string ControlsPage::cellText(Action a, BindSlot s) const {
  const Key k = Bindings::get(a, s);
  return k == Bindings::kNone ? std::string("-") : std::string(Input::keyLabel(k));
}

void ControlsPage::build() {
  built_ = true;
  GameObject& root = gameObject();
  // Indexed by the action's enum value, not by its row, so each value must be below the number of
  // actions.
  cells_.assign(Bindings::actions().size() * kSlots, {});
  const float width = kLabel + kSlots * kCell;
  const float gap = 60;
  const char* heads[kSlots] = {"KEY", "SECOND", "PAD"};
  for (std::size_t c = 0; c < columns().size(); ++c) {
    // A column is 300 + 3 * 140 = 720 wide, so the left one starts at -750 and ends at -30, and
    // the right one starts at 30.
    const float x0 = c == 0 ? -width - gap * 0.5f : gap * 0.5f;
    float y = -top;
    for (std::size_t s = 0; s < kSlots; ++s)
      words(node(root, heads[s], {x0 + kLabel + float(s) * kCell, y}, {kCell, kLine}), heads[s],
            kGrey, 1, true);
    y -= kLine;
    for (ActionGroup g : columns()[c]) {
      words(node(root, "Controls Group", {x0, y}, {width, kLine}),
            std::string(Bindings::groupLabel(g)), kHeading, 0, true);
      y -= kLine;
      for (const ActionInfo& info : Bindings::actions()) {
        if (info.group != g) continue;
        const auto a = static_cast<std::size_t>(info.action);
        words(node(root, std::string(info.id), {x0, y}, {kLabel, kLine}), std::string(info.label),
              {1, 1, 1, 1}, 0);
        for (std::size_t s = 0; s < kSlots; ++s) {
          // The inset makes a cell 130 by 34 inside its 140 by 40 place, leaving gaps of 10 across
          // and 6 down.
          GameObject& cell =
              node(root, std::string(info.id) + " " + heads[s],
                   {x0 + kLabel + float(s) * kCell + 5, y - 3}, {kCell - 10, kLine - 6});
          if (editable) {
            auto& face = cell.addComponent<Image>();
            face.shape = "rounded";
            face.color = kCellFace;
            auto& b = cell.addComponent<Button>();
            // The string must match the operation name given in describe. Action 4 with slot 2 is
            // sent as 14.
            b.onClick.push_back({handle(), "Rebind", OpArg::of(int(a * kSlots + s))});
          }
          GameObject& label = cell.world().createObject("Label", &cell);
          auto& r = label.addComponent<UIRect>();
          r.anchorMin = {0, 0};
          r.anchorMax = {1, 1};
          cells_[a * kSlots + s] = &words(label, "", {1, 1, 1, 1}, 1);
        }
        y -= kLine;
      }
    }
  }
  GameObject& line = root.world().createObject("Controls Prompt", &root);
  auto& r = line.addComponent<UIRect>();
  r.anchorMin = {0.0f, 0.0f};
  r.anchorMax = {1.0f, 0.0f};
  r.pivot = {0.5f, 0.0f};
  // With the anchors on the bottom edge, the offsets set the height: a promptAt of 150 gives a
  // line from 150 to 190.
  r.offsetMin = {0, promptAt};
  r.offsetMax = {0, promptAt + kLine};
  prompt_ = &words(line, "", kHeading, 1, true);
}

void ControlsPage::refresh() {
  // Stored so that onUpdate refreshes again only after the bindings change.
  seen_ = Bindings::revision();
  for (const ActionInfo& info : Bindings::actions())
    for (std::size_t s = 0; s < kSlots; ++s)
      if (Text* t = cells_[static_cast<std::size_t>(info.action) * kSlots + s].get())
        t->text = cellText(info.action, static_cast<BindSlot>(s));
  if (Text* p = prompt_.get()) {
    if (waiting_)
      p->text =
          std::string(slot_ == BindSlot::Pad ? "Press a pad button for " : "Press a key for ") +
          lowerFirst(Bindings::info(action_).label) + "...  Esc cancels";
    else if (editable)
      p->text = "Pick a cell to change it";
    else
      p->text = "";
  }
}

// The rows are made once, but the texts are renewed at each enable, since bindings may have
// changed in between.
void ControlsPage::onEnable() {
  if (!built_) build();
  refresh();
}

// Without this, hiding the page during a wait would leave capturing on, and
// ButtonShortcuts::beginFrame would go on returning early.
void ControlsPage::onDisable() { Cancel(); }

void ControlsPage::Open() { gameObject().setActive(true); }

void ControlsPage::Close() {
  Cancel();
  gameObject().setActive(false);
}

// Out-of-range cells are ignored; the sign is tested before the cast, which would turn -1 into a
// huge number. Cell 14 gives action 14 / 3 = 4 and slot 14 % 3 = 2. A call during a wait just
// moves the wait to the new cell.
void ControlsPage::Rebind(int cell) {
  if (!editable || cell < 0 || std::size_t(cell) >= Bindings::actions().size() * kSlots) return;
  action_ = static_cast<Action>(cell / int(kSlots));
  slot_ = static_cast<BindSlot>(cell % int(kSlots));
  waiting_ = true;
  // The press that started this (a click, Enter or A) is not the key to bind.
  startedFrame_ = FrameStamp::current();
  Bindings::setCapturing(true);
  refresh();
}

// Ends a wait for whatever reason, a successful bind included. Doing nothing when not waiting
// keeps it from clearing a capture this page did not start.
void ControlsPage::Cancel() {
  if (!waiting_) return;
  waiting_ = false;
  Bindings::setCapturing(false);
  refresh();
}

void ControlsPage::ResetDefaults() {
  Cancel();
  Bindings::resetToDefaults();
  tell("Controls back to their defaults");
  // Needed after the reset, because the refresh inside Cancel ran before it, or not at all if
  // nothing was waiting.
  refresh();
}

void ControlsPage::tell(const std::string& text) {
  Toast::current().show(text, 2.5, {0.05f, 0.08f, 0.15f, 0.92f}, ScreenPosition::BottomCentre);
}

void ControlsPage::onUpdate() {
  if (Bindings::revision() != seen_) refresh();
  if (!waiting_ || FrameStamp::current() == startedFrame_) return;
  // Tested before the scan below, so Escape cannot be bound from this page.
  if (Input::keyDown(Key::Escape)) {
    Cancel();
    return;
  }
  // If several keys go down in one frame, the one with the lowest value is taken.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
    const auto k = static_cast<Key>(i);
    if (!Input::keyDown(k)) continue;
    // An empty result means the key was bound; otherwise it is the reason for the refusal, shown
    // as a toast.
    const std::string why = Bindings::bind(action_, slot_, k);
    if (!why.empty()) {
      // Still waiting: the player may press another.
      tell(why);
      return;
    }
    // Leaves the new binding in place: only the wait ends, and the refresh in Cancel shows the new
    // key.
    Cancel();
    return;
  }
  // A click elsewhere gives up waiting.
  if (Pointer::pressed()) Cancel();
}

SC_REGISTER_COMPONENT(ControlsPage)

}  // namespace sc
