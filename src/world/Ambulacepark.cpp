#include "world/Ambulacepark.h"

#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/ui/Widgets.h"
#include "world/WorldLinks.h"

namespace game {

void Ambulacepark::describe(sc::TypeBuilder<Ambulacepark>& t) {
  t.field("parkingslider", &Ambulacepark::parkingslider)
      .field("value", &Ambulacepark::value)
      .field("onetime", &Ambulacepark::onetime);
}

void Ambulacepark::onStart() {
  onetime = true;
  value = 0;
}

void Ambulacepark::onTriggerStay(sc::Collider& other) {
  if (!other.compareTag("park2")) return;
  value += kStep;
  sc::Slider* slider = parkingslider.get();
  if (!slider) return;
  slider->setValue(value);
  // Steps of 0.5 from 0 land on 50 exactly; the slider's clamp decides whether it ever reads it.
  if (slider->value() == kFireAt && onetime) {
    links::completeMission(world(), "Ambulacepark");
    onetime = false;
  }
}

SC_REGISTER_COMPONENT(Ambulacepark)

}  // namespace game
