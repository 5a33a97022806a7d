/*
 * Ends, pauses and leaves a mission by switching panels, the time scale, the vehicle sounds and
 * the ads together. The start looks up the vehicle sounds and rearms `onetime`, which completion
 * and failure share, so the ads of a result come at most once per scene. GameComplete and GameOver
 * stop the game themselves and schedule Gamestop to stop it again; Resume, Restart, Next and Home
 * set the time scale back to 1.
 */
#include "mission/UIManager.h"

#include "ads/AdsManager.h"
#include "core/CurrentLevel.h"
#include "core/GameCounts.h"
#include "core/ProgressKeys.h"
#include "core/SaturatedSum.h"
#include "core/StoreLinks.h"
#include "core/StoredIndex.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"

namespace game {
namespace {

constexpr int kMainMenuIndex = 1;
constexpr int kGameplayIndex = 3;

// Ads are the ad manager's business: with none running (a scene started on its own), the
// results flow simply goes on.
AdsManager* ads() { return AdsManager::instance.get(); }

}  // namespace

void UIManager::describe(sc::TypeBuilder<UIManager>& t) {
  t.field("gamecompletepenel", &UIManager::gamecompletepenel)
      .field("gameover", &UIManager::gameover)
      .field("pausebutton", &UIManager::pausebutton)
      .field("pausepenel", &UIManager::pausepenel)
      .field("helpPanel", &UIManager::helpPanel)
      .field("timepenel", &UIManager::timepenel)
      .field("Rateus", &UIManager::Rateus)
      .field("As", &UIManager::As)
      .field("source", &UIManager::source)
      .field("TruckSounds", &UIManager::TruckSounds)
      .field("Ac", &UIManager::Ac)
      .field("onetime", &UIManager::onetime)
      .field("TrucksSiren", &UIManager::TrucksSiren)
      .field("countedHere", &UIManager::countedHere)
      .field("unlocksMissions", &UIManager::unlocksMissions)
      .op("GameComplete", &UIManager::GameComplete)
      .op("GameOver", &UIManager::GameOver)
      .op("Pause", &UIManager::Pause)
      .op("OpenHelp", &UIManager::OpenHelp)
      .op("CloseHelp", &UIManager::CloseHelp)
      .op("Resume", &UIManager::Resume)
      .op("Restart", &UIManager::Restart)
      .op("Next", &UIManager::Next)
      .op("Home", &UIManager::Home)
      .op("Gamestop", &UIManager::Gamestop)
      .op("yes", &UIManager::yes)
      .op("No", &UIManager::No)
      .op("Link1", &UIManager::Link1)
      .op("Link2", &UIManager::Link2);
}

void UIManager::onStart() {
  TruckSounds = world().find("All Audio Sources");
  if (keys::Music.get() == 0) {
    if (source) source->Stop();
    sc::setActive(TruckSounds, false);
  }
  instance = this;
  onetime = false;
  if (AdsManager* a = ads()) {
    a->HideMrecBanner();
    a->ShowBanner();
  }
}

void UIManager::GameComplete() {
  stopSiren();
  keys::TotalCash.set(saturatedSum(keys::TotalCash.get(), 500));
  sc::setActive(gamecompletepenel, true);
  sc::setActive(TruckSounds, false);
  invoke("Gamestop", 2.0);
  const int unlocked = keys::unlocklevelnoInResults.get();
  // Only finishing the newest unlocked mission moves the unlock: with 4 unlocked, completing 4
  // stores 5, while replaying 2 leaves it at 4.
  if (unlocksMissions && unlocked == CurrentLevel::get()) {
    sc::logDebug("Unlocked" + std::to_string(unlocked));
    keys::unlocklevelnoInResults.set(saturatedSum(CurrentLevel::get(), 1));
  }
  // "levelno" stays: Restart replays this mission and Next moves it on.
  if (!onetime) {
    if (AdsManager* a = ads()) a->ShowMrecBanner();
    onetime = true;
    sc::logDebug("GC2");
  }
  if (!countedHere) {
    countedHere = true;
    ++completedThisProcess;
    // The count rises at most once per scene, so the prompt falls on the 3rd, 6th and 9th
    // completion, and stays away while `like` is 1.
    if (completedThisProcess % kRatingEvery == 0 && keys::like.get() != 1)
      sc::setActive(Rateus, true);
  }
  sc::Time::setTimeScale(0);
}

void UIManager::GameOver() {
  stopSiren();
  sc::setActive(gameover, true);
  invoke("Gamestop", 2.0);
  sc::setActive(TruckSounds, false);
  // Skipped when GameComplete has already run in this scene, as it sets the same flag; the failure
  // panel still opens.
  if (!onetime) {
    if (AdsManager* a = ads()) {
      a->ShowInterstitial();
      a->ShowMrecBanner();
    }
    onetime = true;
  }
  sc::Time::setTimeScale(0);
}

void UIManager::Pause() {
  sc::setActive(TruckSounds, false);
  // Mutes everything, including sounds outside TruckSounds such as the music; Resume and Restart
  // set the volume back to 1.
  sc::Audio::setListenerVolume(0.0f);
  sc::setActive(pausepenel, true);
  if (AdsManager* a = ads()) {
    a->ShowInterstitial();
    a->ShowMrecBanner();
  }
  sc::Time::setTimeScale(0);
}

void UIManager::OpenHelp() {
  sc::setActive(helpPanel, true);
  if (AdsManager* a = ads()) a->HideMrecBanner();
}

void UIManager::CloseHelp() {
  sc::setActive(helpPanel, false);
  if (AdsManager* a = ads()) a->ShowMrecBanner();
}

void UIManager::Resume() {
  sc::Time::setTimeScale(1);
  sc::setActive(TruckSounds, true);
  sc::Audio::setListenerVolume(1.0f);
  sc::setActive(pausepenel, false);
  // The click comes after the volume is restored, because the listener volume applies to one-shots
  // too and would mute it.
  click();
  if (AdsManager* a = ads()) a->HideMrecBanner();
}

void UIManager::Restart() {
  sc::Time::setTimeScale(1);
  if (AdsManager* a = ads()) a->HideMrecBanner();
  // The listener volume is held for the process and outlives the scene, so a mute from Pause would
  // carry into the reloaded mission.
  sc::Audio::setListenerVolume(1.0f);
  sc::Scenes::load(sc::Scenes::currentIndex());
  click();
}

void UIManager::Next() {
  sc::logDebug("Next Level");
  if (AdsManager* a = ads()) {
    a->ShowInterstitial();
    a->HideMrecBanner();
  }
  sc::Time::setTimeScale(1);
  // After the last mission, the first.
  const int mission = CurrentLevel::get();
  CurrentLevel::set(mission >= kMissionCount ? 1 : mission + 1);
  // The new number has to be stored before the load, because the gameplay scene reads CurrentLevel
  // as it starts, as Timer::onStart does.
  sc::Scenes::load(kGameplayIndex);
  click();
}

void UIManager::Home() {
  sc::logDebug("Home");
  sc::Time::setTimeScale(1);
  click();
  if (AdsManager* a = ads()) a->HideMrecBanner();
  sc::Scenes::load(kMainMenuIndex);
}

void UIManager::Gamestop() { sc::Time::setTimeScale(0); }

void UIManager::yes() {
  click();
  // GameComplete checks this value, so a yes ends the prompts; No leaves it alone, and the prompt
  // returns at the next multiple of three.
  keys::like.set(1);
  sc::setActive(Rateus, false);
  StoreLinks::open(StoreLinks::ownStorePage());
}

void UIManager::No() {
  click();
  sc::setActive(Rateus, false);
}

void UIManager::Link1() { StoreLinks::open(StoreLinks::otherGame1()); }

void UIManager::Link2() { StoreLinks::open(StoreLinks::otherGame2()); }

void UIManager::click() {
  // The results flow clicks whatever the "Sound" switch says.
  if (As) As->PlayOneShot(Ac);
}

void UIManager::stopSiren() {
  const int stored = keys::Equiped.get();
  // The stored index may match no entry, and an entry may be an empty reference; either way there
  // is no siren to stop.
  if (auto* siren = StoredIndex::entry(TrucksSiren, stored,
                                       {"UIManager", "TrucksSiren", keys::Equiped.name, stored}))
    if (*siren) (*siren)->Stop();
}

SC_REGISTER_COMPONENT(UIManager)

}  // namespace game
