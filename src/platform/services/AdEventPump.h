#pragma once
// Delivers the advertising service's events on the main loop: at the start of every frame of
// the world it belongs to, it moves the service's clock on by the frame's real time and lets
// the due events reach their handlers. The service makes it on first use.
#include "platform/scene/World.h"

namespace sc {

class AdEventPump : public WorldSystem {
public:
  explicit AdEventPump(World& world);
  void beginFrame() override;

private:
  World& world_;
  double lastRealTime_;
};

}  // namespace sc
