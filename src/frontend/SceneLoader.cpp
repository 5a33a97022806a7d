/*
 * Loads the gameplay scene behind a gate at the panel's start and opens that gate after the
 * player's press; both steps meet in asyncOperation.
 */
#include "frontend/SceneLoader.h"

#include "ads/AdsManager.h"
#include "core/GatedLoad.h"
#include "frontend/LevelSelection.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Widgets.h"

namespace game {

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
  co_await gatedLoad("gameplay", {sliderVal, tapToContinueBtn, loadtext}, &asyncOperation);
}

// The click is borrowed from the level selection's source and clip. Without a level selection the
// press is silent, but the gate still opens.
void SceneLoader::TabToContinue() {
  // The level selection's click ignores the sound switch.
  if (LevelSelection* ls = LevelSelection::instance.get())
    if (ls->As) ls->As->PlayOneShot(ls->Ac);
  startSequence(loadingGame());
  if (AdsManager::instance) AdsManager::instance->HideMrecBanner();
}

// Returns the helper's sequence unstarted; TabToContinue starts it.
sc::Sequence SceneLoader::loadingGame() { return openGateAfterTap(&asyncOperation); }

SC_REGISTER_COMPONENT(SceneLoader)

}  // namespace game
