#include "core/GatedLoad.h"

#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
constexpr double kLoadDelay = 1.2;      // scaled seconds before the load starts
constexpr double kContinueDelay = 1.5;  // real seconds from the tap to the gate opening
constexpr float kGate = 0.9f;           // a held load's progress stops here
constexpr float kReadyValue = 0.95f;    // what the bar shows once the load waits at the gate
}  // namespace

sc::Sequence gatedLoad(std::string scene, LoadingPanel panel,
                       std::shared_ptr<sc::AsyncLoad>* load) {
  co_await sc::seconds(kLoadDelay);
  *load = sc::Scenes::loadAsync(scene);
  std::shared_ptr<sc::AsyncLoad> op = *load;
  op->setActivationAllowed(false);
  // A load that cannot start (an unknown scene, logged by the scene manager) never reaches the
  // gate: stop polling it.
  while (!op->isDone() && !op->failed()) {
    const float progress = op->progress();
    if (panel.slider) panel.slider->setValue(progress);
    if (progress >= kGate) {
      // Set and hidden in the same frame, so the bar never shows a value in [0.9, 1).
      if (panel.slider) panel.slider->setValue(kReadyValue);
      if (panel.tapToContinue) panel.tapToContinue->setActive(true);
      if (panel.loadText) panel.loadText->setActive(false);
      if (panel.slider) panel.slider->gameObject().setActive(false);
    }
    co_await sc::nextFrame();
  }
}

sc::Sequence openGateAfterTap(std::shared_ptr<sc::AsyncLoad>* load) {
  co_await sc::realSeconds(kContinueDelay);
  if (*load) (*load)->setActivationAllowed(true);
}

}  // namespace game
