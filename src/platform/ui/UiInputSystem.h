#pragma once
// Routes the primary pointer to the UI at the start of each frame: taps to buttons, and a press,
// drag and release to the robot's on-screen joystick when the press lands on it. The window
// build makes it; a headless run may make it too (world.system<UiInputSystem>()), and then a
// scenario's pointer steps tap buttons on a 1920x1080 screen.
#include "platform/motion/Joystick.h"
#include "platform/scene/World.h"
#include "platform/ui/ButtonRouter.h"

namespace sc {

class UiInputSystem : public WorldSystem {
public:
  explicit UiInputSystem(World& world) : world_(world) {}
  void beginFrame() override;
  const ButtonRouter& router() const { return router_; }

  // The joystick a press at p would take hold of: the topmost element there, or one inside it,
  // carries an active joystick.
  static Joystick* joystickAt(const std::vector<UiElement>& elements, glm::vec2 p);

private:
  World& world_;
  ButtonRouter router_;
  Ref<Joystick> stick_;
};

}  // namespace sc
