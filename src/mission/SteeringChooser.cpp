/*
 * Keeps the how-to-play panel's steering buttons and keys line in step with the current settings
 * by polling them on each update. The start records each button's colour and anchor, then runs the
 * first update itself. Later updates recolour the buttons, show or hide TILT, and re-space the row
 * from those recorded values. The keys line is rebuilt only when the bindings' revision moves.
 */
#include "mission/SteeringChooser.h"

#include "platform/input/Bindings.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/TiltInput.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/Widgets.h"

#include <vector>

namespace game {

void SteeringChooser::describe(sc::TypeBuilder<SteeringChooser>& t) {
  t.field("ButtonsChoice", &SteeringChooser::ButtonsChoice)
      .field("WheelChoice", &SteeringChooser::WheelChoice)
      .field("TiltChoice", &SteeringChooser::TiltChoice)
      .field("KeysHint", &SteeringChooser::KeysHint)
      .field("chosenColor", &SteeringChooser::chosenColor);
}

void SteeringChooser::onStart() {
  const sc::Ref<sc::Image>* choices[] = {&ButtonsChoice, &WheelChoice, &TiltChoice};
  placed_ = true;
  for (int k = 0; k < 3; ++k)
    if (sc::Image* img = choices[k]->get()) {
      // Must be read before the first onUpdate, which overwrites the colour; taken later, the
      // chosen colour could be kept as a button's own.
      idle_[k] = img->color;
      if (auto* r = img->gameObject().getComponent<sc::UIRect>())
        anchorX_[k] = r->anchorMin.x;
      else
        placed_ = false;
    } else {
      // One missing button or UIRect turns layOut off for the whole row, since its spacing is
      // worked out from the recorded anchors of all three.
      placed_ = false;
    }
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
    if (tilt->gameObject().activeSelf() != sc::TiltInput::available()) {
      // Reached only when TILT's shown state has to change, so a row that already matches keeps
      // the scene's places.
      tilt->gameObject().setActive(sc::TiltInput::available());
      layOut();
    }
  if (sc::Text* hint = KeysHint.get(); hint && keysSeen_ != sc::Bindings::revision()) {
    keysSeen_ = sc::Bindings::revision();
    hint->text = keysLine();
  }
}

void SteeringChooser::layOut() {
  if (!placed_) return;
  // The shown buttons keep the scene's spacing, centred where the scene centres all three.
  const sc::Ref<sc::Image>* choices[] = {&ButtonsChoice, &WheelChoice, &TiltChoice};
  std::vector<sc::UIRect*> shown;
  for (const auto* c : choices)
    if (sc::Image* img = c->get(); img && img->gameObject().activeSelf())
      shown.push_back(img->gameObject().getComponent<sc::UIRect>());
  // With anchors 0.2, 0.5 and 0.8, gap is 0.3 and middle 0.5: two shown buttons land at 0.35 and
  // 0.65, three at their own places.
  const float gap = anchorX_[1] - anchorX_[0];
  const float middle = (anchorX_[0] + anchorX_[2]) * 0.5f;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const float x = middle + (float(i) - float(shown.size() - 1) * 0.5f) * gap;
    shown[i]->anchorMin.x = shown[i]->anchorMax.x = x;
  }
}

std::string SteeringChooser::keysLine() {
  using sc::Action;
  using sc::BindSlot;
  auto keys = [](BindSlot s) {
    std::string out;
    for (Action a :
         {Action::Throttle, Action::BrakeReverse, Action::SteerLeft, Action::SteerRight}) {
      const sc::Key k = sc::Bindings::get(a, s);
      // One unbound action drops the whole slot, so the line never names an incomplete set of
      // driving keys.
      if (k == sc::Bindings::kNone) return std::string();
      out += (out.empty() ? "" : " ") + std::string(sc::Input::keyLabel(k));
    }
    return out;
  };
  std::string line = keys(BindSlot::Key);
  if (const std::string alt = keys(BindSlot::AltKey); !alt.empty())
    line = line.empty() ? alt : line + " or " + alt;
  if (line.empty()) line = "The keys on the controls page";
  line += " drive";
  const sc::Key brake = sc::Bindings::get(Action::Handbrake, BindSlot::Key);
  if (brake != sc::Bindings::kNone)
    line += ", " + std::string(sc::Input::keyLabel(brake)) + " brakes";
  return line;
}

SC_REGISTER_COMPONENT(SteeringChooser)

}  // namespace game
