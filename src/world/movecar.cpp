/*
 * onStart reads the level number once, and onTriggerEnter picks its pair of objects from that
 * copy, so a level stored after the first frame changes nothing here.
 */
#include "world/movecar.h"

#include "core/CurrentLevel.h"
#include "platform/physics/Collider.h"
#include "world/WorldLinks.h"

namespace game {
namespace {

// This is no toggle: the order of the arguments is fixed, so a repeated entry sets the same two
// states again and does not bring the first object back.
void swap(const sc::Ref<sc::GameObject>& off, const sc::Ref<sc::GameObject>& on) {
  sc::setActive(off, false);
  sc::setActive(on, true);
}

}  // namespace

void movecar::describe(sc::TypeBuilder<movecar>& t) {
  t.field("Truck11", &movecar::Truck11)
      .field("Truck12", &movecar::Truck12)
      .field("Truck21", &movecar::Truck21)
      .field("Truck22", &movecar::Truck22)
      .field("Truck41", &movecar::Truck41)
      .field("Truck42", &movecar::Truck42)
      .field("Truck101", &movecar::Truck101)
      .field("Truck102", &movecar::Truck102)
      .field("currentlevel", &movecar::currentlevel);
}

void movecar::onStart() { currentlevel = CurrentLevel::get(); }

void movecar::onTriggerEnter(sc::Collider& other) {
  switch (currentlevel) {
    case 1:
      if (other.gameObject().compareTag("cube1")) swap(Truck11, Truck12);
      break;
    case 2: swap(Truck21, Truck22); break;
    case 4: swap(Truck41, Truck42); break;
    case 10: swap(Truck101, Truck102); break;
    default: break;
  }
}

SC_REGISTER_COMPONENT(movecar)

}  // namespace game
