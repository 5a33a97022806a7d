#pragma once
// The steering chooser's faces: the button of the steering in use is shown in the chosen colour
// (the others keep their own), and TILT is offered only where there is an accelerometer to
// steer with; the buttons on offer stand centred in their row, spaced as the scene spaces them.
// The keys line names the keys the player has bound. Sits on the how-to-play panel and follows
// the settings while the panel is up.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <cstdint>
#include <string>

namespace sc {
class Image;
class Text;
}  // namespace sc

namespace game {

class SteeringChooser : public sc::Component {
public:
  sc::Ref<sc::Image> ButtonsChoice;
  sc::Ref<sc::Image> WheelChoice;
  sc::Ref<sc::Image> TiltChoice;
  sc::Ref<sc::Text> KeysHint;  // optional
  sc::Color chosenColor{0.17f, 0.71f, 0.45f, 1.0f};

  // "Up Down Left Right or W S A D drive, Space brakes", from the bindings.
  static std::string keysLine();

  static void describe(sc::TypeBuilder<SteeringChooser>& t);

  void onStart() override;
  void onUpdate() override;

private:
  void layOut();

  sc::Color idle_[3];      // each button's own colour, taken on the first frame
  float anchorX_[3] = {};  // and its place across the panel
  bool placed_ = false;
  std::uint64_t keysSeen_ = ~std::uint64_t{0};
};

}  // namespace game
