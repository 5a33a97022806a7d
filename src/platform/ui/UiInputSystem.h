#pragma once
// Routes the primary pointer to the UI at the start of each frame: taps to buttons, and a press,
// drag and release to the control the press lands on: the robot's on-screen joystick, a hold
// button (pedals, turn buttons) or the steering wheel, which keeps it until the pointer goes up
// wherever that is. The window
// build makes it; a headless run may make it too (world.system<UiInputSystem>()), and then a
// scenario's pointer steps tap buttons on a 1920x1080 screen.
#include "platform/motion/Joystick.h"
#include "platform/scene/World.h"
#include "platform/ui/ButtonRouter.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/SteeringWheel.h"

namespace sc {

class UiInputSystem : public WorldSystem {
public:
  explicit UiInputSystem(World& world) : world_(world) {}
  void beginFrame() override;
  const ButtonRouter& router() const { return router_; }

  // The joystick a press at p would take hold of: the topmost element there, or one inside it,
  // carries an active joystick.
  static Joystick* joystickAt(const std::vector<UiElement>& elements, glm::vec2 p);
  static HoldButton* holdButtonAt(const std::vector<UiElement>& elements, glm::vec2 p);
  static SteeringWheel* steeringWheelAt(const std::vector<UiElement>& elements, glm::vec2 p);

private:
  World& world_;
  ButtonRouter router_;
  Ref<Joystick> stick_;
  Ref<HoldButton> hold_;
  Ref<SteeringWheel> wheel_;
};

}  // namespace sc
