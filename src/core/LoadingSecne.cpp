#include "core/LoadingSecne.h"

#include "ads/AdsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/services/Reachability.h"

#include <sstream>

namespace game {

namespace {
constexpr double kOfflineDelay = 3.0;   // scaled seconds of splash without a network
constexpr double kOnlineDelay = 10.0;   // scaled seconds of splash while the ad service starts
constexpr double kLoadDelay = 1.2;      // scaled seconds before the gated load starts
constexpr double kContinueDelay = 1.5;  // real seconds from the press to the gate opening
constexpr float kGate = 0.9f;           // a held load's progress stops here

std::string bareNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}
}  // namespace

void LoadingSecne::describe(sc::TypeBuilder<LoadingSecne>& t) {
  t.field("Splsh", &LoadingSecne::Splsh)
      .field("tapToContinueBtn", &LoadingSecne::tapToContinueBtn)
      .field("clickSound", &LoadingSecne::clickSound)
      .field("sceneName", &LoadingSecne::sceneName)
      .op("LoadingNet", &LoadingSecne::LoadingNet)
      .op("Loading", &LoadingSecne::Loading)
      .op("LoadScene", &LoadingSecne::LoadScene)
      .op("TapActive", &LoadingSecne::TapActive)
      .op("TabToContinue", &LoadingSecne::TabToContinue)
      .op("NextScene", &LoadingSecne::NextScene);
}

void LoadingSecne::onEnable() {
  sc::setActive(Splsh, true);
  // Read once: a connection that comes up during the splash does not change the path.
  if (!sc::Reachability::reachable())
    invoke("LoadingNet", kOfflineDelay);
  else
    invoke("Loading", kOnlineDelay);
}

void LoadingSecne::LoadingNet() { sc::Scenes::loadAsync(1); }

void LoadingSecne::Loading() {
  sceneName = "Main menu";
  startSequence(GatedLoad());
  sc::Analytics::current().initialize();
  sc::Analytics::current().subscribeToAdRevenue(sc::AdService::current());
  if (AdsManager::instance) AdsManager::instance->LoadAnAdIfReady();
}

void LoadingSecne::LoadScene(std::string name) {
  sceneName = std::move(name);
  startSequence(GatedLoad());
}

sc::Sequence LoadingSecne::GatedLoad() {
  co_await sc::seconds(kLoadDelay);
  asyncOperation = sc::Scenes::loadAsync(sceneName);
  asyncOperation->setActivationAllowed(false);
  sc::log(bareNumber(asyncOperation->progress()));
  // A load that cannot start (unknown scene) never reaches the gate: stop polling it.
  while (!asyncOperation->isDone() && !asyncOperation->failed()) {
    if (asyncOperation->progress() >= kGate) TapActive();
    co_await sc::nextFrame();
  }
}

void LoadingSecne::TapActive() { sc::setActive(tapToContinueBtn, true); }

void LoadingSecne::TabToContinue() {
  // The boot screen's click ignores the sound switch.
  if (clickSound) clickSound->Play();
  startSequence(NextScene());
}

sc::Sequence LoadingSecne::NextScene() {
  co_await sc::realSeconds(kContinueDelay);
  if (asyncOperation) asyncOperation->setActivationAllowed(true);
  if (AdsManager::instance) AdsManager::instance->ShowAdIfReady();
}

SC_REGISTER_COMPONENT(LoadingSecne)

}  // namespace game
