#pragma once
// Routes the pointer and the other fingers to the UI at the start of each frame. Taps go to
// buttons, from the primary pointer only. A press, drag and release of any finger (the pointer
// among them) goes to the control the press lands on: the robot's on-screen joystick, a hold
// button (pedals, turn buttons) or the steering wheel, which that finger keeps until it goes up
// wherever that is; a control already held by one finger is not taken by another. A draggable
// slider follows its finger across the bar and, once pressed, the left and right keys until
// another control is pressed or it goes inactive; where the world has a FocusNavigator, the
// pressed slider takes the focus and the navigator moves it instead. The window
// build makes it; a headless run may make it too (world.system<UiInputSystem>()), and then a
// scenario's pointer steps tap buttons on a 1920x1080 screen.
#include "platform/motion/Joystick.h"
#include "platform/scene/World.h"
#include "platform/ui/ButtonRouter.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/SteeringWheel.h"

#include <cstdint>
#include <vector>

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
  static Slider* sliderAt(const std::vector<UiElement>& elements, glm::vec2 p);
  // The slider the left and right keys move (the one last pressed, or the focused one), or
  // nullptr.
  Slider* keySlider() const;

private:
  // One finger's press, drag and release; the pointer is told apart by its flag, since a
  // finger's id may be any number.
  struct Contact {
    bool pointer;
    std::int64_t id;
    glm::vec2 position;
    bool pressed, held, released;
  };
  // What one finger holds.
  struct Grab {
    bool pointer;
    std::int64_t id;
    Ref<Joystick> stick;
    Ref<HoldButton> hold;
    Ref<SteeringWheel> wheel;
    Ref<Slider> slider;
  };
  void route(const Contact& c, const std::vector<UiElement>& elements, glm::vec2 screen);
  bool grabbed(const Component* control) const;

  World& world_;
  ButtonRouter router_;
  std::vector<Grab> grabs_;
  Ref<Slider> keySlider_;
};

}  // namespace sc
