#pragma once
// The steering chooser's faces: the button of the steering in use is shown in the chosen colour
// (the others keep their own), and TILT is offered only where there is an accelerometer to
// steer with. Sits on the how-to-play panel and follows the settings while the panel is up.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sc {
class Image;
}

namespace game {

class SteeringChooser : public sc::Component {
public:
  sc::Ref<sc::Image> ButtonsChoice;
  sc::Ref<sc::Image> WheelChoice;
  sc::Ref<sc::Image> TiltChoice;
  sc::Color chosenColor{0.17f, 0.71f, 0.45f, 1.0f};

  static void describe(sc::TypeBuilder<SteeringChooser>& t);

  void onStart() override;
  void onUpdate() override;

private:
  sc::Color idle_[3];  // each button's own colour, taken on the first frame
};

}  // namespace game
