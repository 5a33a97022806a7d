#include "frontend/RobotLevelResults.h"

#include "ads/AdsManager.h"
#include "core/CurrentLevel.h"
#include "frontend/RobotProgress.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"

namespace game {

void RobotLevelResults::describe(sc::TypeBuilder<RobotLevelResults>& t) {
  t.field("As", &RobotLevelResults::As)
      .field("Ac", &RobotLevelResults::Ac)
      .field("sceneName", &RobotLevelResults::sceneName)
      .op("Next", &RobotLevelResults::Next);
}

void RobotLevelResults::onEnable() { RobotProgress::completed(CurrentLevel::get()); }

void RobotLevelResults::Next() {
  sc::log("Next Level");
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->ShowInterstitial();
    ads->HideMrecBanner();
  }
  sc::Time::setTimeScale(1);
  // After level 10 (or from a value no robot level has) the robot levels start over.
  const int level = CurrentLevel::get();
  CurrentLevel::set(level >= 1 && level < RobotProgress::kLevels ? level + 1 : 1);
  sc::Scenes::load(sceneName);
  // The results flow clicks whatever the sound switch says; so does its robot Next.
  if (As) As->PlayOneShot(Ac);
}

SC_REGISTER_COMPONENT(RobotLevelResults)

}  // namespace game
