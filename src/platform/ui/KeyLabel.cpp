/*
 * Builds the key names for one action and puts them into the Text on the same object, redoing the
 * work only when the revision of Bindings changes.
 */
#include "platform/ui/KeyLabel.h"

#include "platform/input/Bindings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

#include <cctype>

namespace sc {

void KeyLabel::describe(TypeBuilder<KeyLabel>& t) {
  t.field("action", &KeyLabel::action).field("format", &KeyLabel::format);
}

std::string KeyLabel::label() const {
  for (const ActionInfo& info : Bindings::actions()) {
    if (info.id != action) continue;
    std::string keys;
    for (BindSlot s : {BindSlot::AltKey, BindSlot::Key}) {
      const Key k = Bindings::get(info.action, s);
      if (k == Bindings::kNone) continue;
      std::string name(Input::keyLabel(k));
      // The cast matters: std::toupper is undefined for negative char values.
      for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
      keys += (keys.empty() ? "" : " / ") + name;
    }
    if (keys.empty()) keys = "-";
    std::string out = format;
    // 6 is the length of "{keys}"; only the first occurrence is replaced, and a format without it
    // is returned unchanged.
    if (const auto at = out.find("{keys}"); at != std::string::npos) out.replace(at, 6, keys);
    return out;
  }
  return {};
}

void KeyLabel::onEnable() { onUpdate(); }

void KeyLabel::onUpdate() {
  // seen_ starts at the largest 64-bit value, so the first call normally gets past this test.
  if (seen_ == Bindings::revision()) return;
  seen_ = Bindings::revision();
  if (Text* t = gameObject().getComponent<Text>())
    if (std::string l = label(); !l.empty()) t->text = std::move(l);
}

SC_REGISTER_COMPONENT(KeyLabel)

}  // namespace sc
