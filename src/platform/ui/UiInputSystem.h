#pragma once
// Routes the primary pointer to UI buttons at the start of each frame. The window build makes
// it; a headless run may make it too (world.system<UiInputSystem>()), and then a scenario's
// pointer steps tap buttons on a 1920x1080 screen.
#include "platform/scene/World.h"
#include "platform/ui/ButtonRouter.h"

namespace sc {

class UiInputSystem : public WorldSystem {
public:
  explicit UiInputSystem(World& world) : world_(world) {}
  void beginFrame() override;
  const ButtonRouter& router() const { return router_; }

private:
  World& world_;
  ButtonRouter router_;
};

}  // namespace sc
