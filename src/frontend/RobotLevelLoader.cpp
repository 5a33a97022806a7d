#include "frontend/RobotLevelLoader.h"

#include "ads/AdsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
// The mission loading panel's timings, so both ways into play feel the same.
constexpr double kLoadDelay = 1.2;      // scaled seconds before the load starts
constexpr double kContinueDelay = 1.5;  // real seconds from the press to the gate opening
constexpr float kGate = 0.9f;           // a held load's progress stops here
constexpr float kReadyValue = 0.95f;    // what the bar shows once the load waits at the gate
}  // namespace

void RobotLevelLoader::describe(sc::TypeBuilder<RobotLevelLoader>& t) {
  t.field("sliderVal", &RobotLevelLoader::sliderVal)
      .field("tapToContinueBtn", &RobotLevelLoader::tapToContinueBtn)
      .field("loadtext", &RobotLevelLoader::loadtext)
      .field("As", &RobotLevelLoader::As)
      .field("Ac", &RobotLevelLoader::Ac)
      .field("sceneName", &RobotLevelLoader::sceneName)
      .op("TabToContinue", &RobotLevelLoader::TabToContinue)
      .op("loadingGame", &RobotLevelLoader::loadingGame);
}

void RobotLevelLoader::onStart() {
  if (sliderVal) sliderVal->setValue(0.0f);
  startSequence(LoadRobotLevels());
}

sc::Sequence RobotLevelLoader::LoadRobotLevels() {
  co_await sc::seconds(kLoadDelay);
  asyncOperation = sc::Scenes::loadAsync(sceneName);
  asyncOperation->setActivationAllowed(false);
  // A load that cannot start (an unknown scene, logged by the scene manager) never reaches the
  // gate: stop polling it.
  while (!asyncOperation->isDone() && !asyncOperation->failed()) {
    const float progress = asyncOperation->progress();
    if (sliderVal) sliderVal->setValue(progress);
    if (progress >= kGate) {
      // Set and hidden in the same frame, so the bar never shows a value in [0.9, 1).
      if (sliderVal) sliderVal->setValue(kReadyValue);
      if (tapToContinueBtn) tapToContinueBtn->setActive(true);
      if (loadtext) loadtext->setActive(false);
      if (sliderVal) sliderVal->gameObject().setActive(false);
    }
    co_await sc::nextFrame();
  }
}

void RobotLevelLoader::TabToContinue() {
  // The level selection's click ignores the sound switch.
  if (As) As->PlayOneShot(Ac);
  startSequence(loadingGame());
  if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
}

sc::Sequence RobotLevelLoader::loadingGame() {
  co_await sc::realSeconds(kContinueDelay);
  if (asyncOperation) asyncOperation->setActivationAllowed(true);
}

SC_REGISTER_COMPONENT(RobotLevelLoader)

}  // namespace game
