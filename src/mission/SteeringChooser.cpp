#include "mission/SteeringChooser.h"

#include "platform/motion/SteeringSettings.h"
#include "platform/motion/TiltInput.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace game {

void SteeringChooser::describe(sc::TypeBuilder<SteeringChooser>& t) {
  t.field("ButtonsChoice", &SteeringChooser::ButtonsChoice)
      .field("WheelChoice", &SteeringChooser::WheelChoice)
      .field("TiltChoice", &SteeringChooser::TiltChoice)
      .field("chosenColor", &SteeringChooser::chosenColor);
}

void SteeringChooser::onStart() {
  const sc::Ref<sc::Image>* choices[] = {&ButtonsChoice, &WheelChoice, &TiltChoice};
  for (int k = 0; k < 3; ++k)
    if (sc::Image* img = choices[k]->get()) idle_[k] = img->color;
  onUpdate();
}

void SteeringChooser::onUpdate() {
  const sc::SteeringMode mode = sc::SteeringSettings::mode();
  const std::pair<const sc::Ref<sc::Image>*, sc::SteeringMode> choices[] = {
      {&ButtonsChoice, sc::SteeringMode::Buttons},
      {&WheelChoice, sc::SteeringMode::Wheel},
      {&TiltChoice, sc::SteeringMode::Tilt}};
  for (int k = 0; k < 3; ++k)
    if (sc::Image* img = choices[k].first->get())
      img->color = choices[k].second == mode ? chosenColor : idle_[k];
  // Without an accelerometer tilt would steer from the keys: not a choice worth offering.
  if (sc::Image* tilt = TiltChoice.get())
    if (tilt->gameObject().activeSelf() != sc::TiltInput::available())
      tilt->gameObject().setActive(sc::TiltInput::available());
}

SC_REGISTER_COMPONENT(SteeringChooser)

}  // namespace game
