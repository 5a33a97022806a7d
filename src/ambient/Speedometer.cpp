/*
 * Polls the vehicles in list order each frame and turns the first live controller's speed into
 * text. Having no such controller travels as NAN, which speedText shows as dashes, so both cases
 * share one path.
 */
#include "ambient/Speedometer.h"

#include "platform/motion/VehicleController.h"
#include "platform/ui/Widgets.h"

#include <cmath>

namespace game {

void Speedometer::describe(sc::TypeBuilder<Speedometer>& t) {
  t.field("Vehicles", &Speedometer::Vehicles).field("SpeedText", &Speedometer::SpeedText);
}

std::string Speedometer::speedText(float kmh) {
  if (!std::isfinite(kmh)) return "-- km/h";
  // The sign goes before rounding, so -12.6 reads "13 km/h".
  return std::to_string(std::lround(std::fabs(kmh))) + " km/h";
}

bool Speedometer::speed(float& kmh) const {
  for (const sc::Ref<sc::GameObject>& v : Vehicles) {
    const sc::GameObject* o = v.get();
    const sc::VehicleController* c = o ? o->getComponent<sc::VehicleController>() : nullptr;
    if (c && c->isActiveAndEnabled()) {
      kmh = c->speed;
      return true;
    }
  }
  return false;
}

void Speedometer::onUpdate() {
  sc::Text* t = SpeedText.get();
  if (!t) return;
  float kmh = 0.0f;
  std::string s = speedText(speed(kmh) ? kmh : NAN);
  // The widget is written only when the rounded text differs.
  if (t->text != s) t->text = std::move(s);
}

SC_REGISTER_COMPONENT(Speedometer)

}  // namespace game
