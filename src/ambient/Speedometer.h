#pragma once
// The speed readout of the driving HUD: the speed of the vehicle being driven (the first of
// Vehicles whose VehicleController is enabled and active), in km/h, forwards or in reverse,
// written into SpeedText. "-- km/h" while none is driven.
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace sc {
class Text;
}

namespace game {

class Speedometer : public sc::Component {
public:
  std::vector<sc::Ref<sc::GameObject>> Vehicles;
  sc::Ref<sc::Text> SpeedText;

  static void describe(sc::TypeBuilder<Speedometer>& t);
  void onUpdate() override;

  // The speed of the vehicle driven now, in km/h; false when none is.
  bool speed(float& kmh) const;
  // Whole km/h, without a sign; "-- km/h" for a speed that is not a number.
  static std::string speedText(float kmh);
};

}  // namespace game
