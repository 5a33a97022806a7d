/*
 * Keeps the two flags independent and works out the mode on each call, so switching tilt off
 * brings back whichever of wheel or buttons was set beneath it.
 */
#include "platform/motion/SteeringSettings.h"

namespace sc {
namespace {
bool g_accelerometer = false;
bool g_wheel = false;
}  // namespace

bool SteeringSettings::accelerometer() { return g_accelerometer; }
void SteeringSettings::setAccelerometer(bool on) { g_accelerometer = on; }
bool SteeringSettings::steeringWheel() { return g_wheel; }
void SteeringSettings::setSteeringWheel(bool on) { g_wheel = on; }

SteeringMode SteeringSettings::mode() {
  if (g_accelerometer) return SteeringMode::Tilt;
  return g_wheel ? SteeringMode::Wheel : SteeringMode::Buttons;
}

}  // namespace sc
