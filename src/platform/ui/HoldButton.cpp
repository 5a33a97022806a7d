/*
 * Turns a press into one write of value to the DriveInput axis named by axis, and a release into
 * one write of 0. held_ ties the two together: it is set only when the press reached a known axis,
 * so other releases write nothing.
 */
#include "platform/ui/HoldButton.h"

#include "platform/motion/DriveInput.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"

namespace sc {

void HoldButton::describe(TypeBuilder<HoldButton>& t) {
  t.field("axis", &HoldButton::axis)
      .field("value", &HoldButton::value)
      .field("held", &HoldButton::held_);
}

bool HoldButton::write(float v) {
  if (axis == "steer")
    DriveInput::setSteer(v);
  else if (axis == "throttle")
    DriveInput::setThrottle(v);
  else if (axis == "brake")
    DriveInput::setBrake(v);
  else if (axis == "reset") {
    // The 0 that release() writes must not ask for a second reset.
    if (v != 0.0f) DriveInput::requestReset();
  } else {
    if (!warned_)
      log("HoldButton: \"" + gameObject().name() + "\" has axis \"" + axis +
          "\"; it drives \"steer\", \"throttle\", \"brake\" or \"reset\"");
    warned_ = true;
    return false;
  }
  return true;
}

void HoldButton::press() {
  if (held_ || !isActiveAndEnabled()) return;
  held_ = write(value);
}

void HoldButton::release() {
  if (!held_) return;
  held_ = false;
  write(0.0f);
}

// Otherwise the axis would keep the pressed value.
void HoldButton::onDisable() { release(); }

SC_REGISTER_COMPONENT(HoldButton)

}  // namespace sc
