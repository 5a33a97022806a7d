/*
 * Drives the robot loading panel in two steps that share asyncOperation: the start begins the
 * gated load, and the button press later opens the gate on that same load.
 */
#include "frontend/RobotLevelLoader.h"

#include "ads/AdsManager.h"
#include "core/GatedLoad.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Widgets.h"

namespace game {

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
  // Clears whatever value the scene file left on the bar before the load reports progress.
  if (sliderVal) sliderVal->setValue(0.0f);
  startSequence(LoadRobotLevels());
}

sc::Sequence RobotLevelLoader::LoadRobotLevels() {
  // The load is handed over by address, so the press can reach it through the member.
  co_await gatedLoad(sceneName, {sliderVal, tapToContinueBtn, loadtext}, &asyncOperation);
}

void RobotLevelLoader::TabToContinue() {
  // The level selection's click ignores the sound switch.
  if (As) As->PlayOneShot(Ac);
  startSequence(loadingGame());
  if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
}

// Not a coroutine itself: it passes on the helper's sequence, which the caller has to start.
sc::Sequence RobotLevelLoader::loadingGame() { return openGateAfterTap(&asyncOperation); }

SC_REGISTER_COMPONENT(RobotLevelLoader)

}  // namespace game
