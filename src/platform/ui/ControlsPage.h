#pragma once
// The controls page: every action of Bindings with its key, second key and pad control, in two
// columns of groups. Editable, a press on a cell waits for the next key or pad button ("Press
// a key for Throttle... Esc cancels"); a clash is refused with a toast that names it, and
// ResetDefaults puts every binding back. Not editable, the same table is the help page. It
// builds its rows under its own object (which needs a UIRect) when first enabled.
#include "platform/input/Bindings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sc {

class Text;

class ControlsPage : public Component {
public:
  bool editable = true;
  float top = 120;       // where the table starts, below the top of the object
  float promptAt = 150;  // the prompt line's bottom, above the bottom of the object

  static void describe(TypeBuilder<ControlsPage>& t);

  // Shows and hides the page's own object.
  void Open();
  void Close();
  // Waits for a key for cell `cell` (action index * 3 + slot: key, second key, pad).
  void Rebind(int cell);
  void ResetDefaults();
  void Cancel();
  bool waiting() const { return waiting_; }
  // What the cell of a and s reads now.
  std::string cellText(Action a, BindSlot s) const;

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

private:
  void build();
  void refresh();
  void tell(const std::string& text);

  bool built_ = false;
  bool waiting_ = false;
  Action action_ = Action::SteerLeft;
  BindSlot slot_ = BindSlot::Key;
  std::uint64_t startedFrame_ = 0;
  std::uint64_t seen_ = ~std::uint64_t{0};
  std::vector<Ref<Text>> cells_;  // action * 3 + slot
  Ref<Text> prompt_;
};

}  // namespace sc
