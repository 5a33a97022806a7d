#include "core/SceneLoader.h"

#include "ads/AdsManager.h"
#include "frontend/LevelSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {
constexpr double kLoadDelay = 1.2;      // scaled seconds before the load starts
constexpr double kContinueDelay = 1.5;  // real seconds from the press to the gate opening
constexpr float kGate = 0.9f;           // a held load's progress stops here
constexpr float kReadyValue = 0.95f;    // what the bar shows once the load waits at the gate
}  // namespace

void SceneLoader::describe(sc::TypeBuilder<SceneLoader>& t) {
  t.field("sliderVal", &SceneLoader::sliderVal)
      .field("tapToContinueBtn", &SceneLoader::tapToContinueBtn)
      .field("loadtext", &SceneLoader::loadtext)
      .op("TabToContinue", &SceneLoader::TabToContinue)
      .op("loadingGame", &SceneLoader::loadingGame);
}

void SceneLoader::onStart() {
  if (sliderVal) sliderVal->setValue(0.0f);
  startSequence(LoadGameplay());
}

sc::Sequence SceneLoader::LoadGameplay() {
  co_await sc::seconds(kLoadDelay);
  asyncOperation = sc::Scenes::loadAsync("gameplay");
  asyncOperation->setActivationAllowed(false);
  // A load that cannot start (no gameplay scene) never reaches the gate: stop polling it.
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

void SceneLoader::TabToContinue() {
  // The level selection's click ignores the sound switch.
  if (LevelSelection* ls = LevelSelection::instance.get())
    if (ls->As) ls->As->PlayOneShot(ls->Ac);
  startSequence(loadingGame());
  if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
}

sc::Sequence SceneLoader::loadingGame() {
  co_await sc::realSeconds(kContinueDelay);
  if (asyncOperation) asyncOperation->setActivationAllowed(true);
}

SC_REGISTER_COMPONENT(SceneLoader)

}  // namespace game
