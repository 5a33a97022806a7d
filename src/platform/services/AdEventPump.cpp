/*
 * Measures real time between frames, from construction for the first, and passes it to whichever
 * ad service is current then.
 */
#include "platform/services/AdEventPump.h"

#include "platform/services/AdService.h"

namespace sc {

AdEventPump::AdEventPump(World& world) : world_(world), lastRealTime_(world.clock().realTime()) {}

void AdEventPump::beginFrame() {
  const double now = world_.clock().realTime();
  const double dt = now - lastRealTime_;
  lastRealTime_ = now;
  AdService::current().update(dt);
}

}  // namespace sc
