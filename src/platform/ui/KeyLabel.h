#pragma once
// A text that names the keys bound to one action ("A / LEFT" on the steer-left pad), kept up
// to date when the player rebinds. format holds "{keys}" where the keys go: the second key,
// then the first, in capitals, joined by " / ".
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace sc {

class KeyLabel : public Component {
public:
  std::string action;  // an action's stored id: "steer_left", "reset", ...
  std::string format = "{keys}";

  static void describe(TypeBuilder<KeyLabel>& t);
  // The text for the bindings as they stand; empty when action names none.
  std::string label() const;

  void onEnable() override;
  void onUpdate() override;

private:
  std::uint64_t seen_ = ~std::uint64_t{0};
};

}  // namespace sc
