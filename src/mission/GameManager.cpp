/*
 * Starts a mission from the stored keys and runs it until a scene change. On load the mission
 * number picks a cut scene and starts PlayCutScene, whose timer later hands over to driving by
 * bringing out the vehicle, the mission's props and the in-game display. The first frame sets up
 * music, level objects, weather and steering. Buttons act by name through BtnAction, often on the
 * global time scale, which scaled waits follow and real-time waits do not. Mission numbers start
 * at 1 and vehicle indexes at 0, so their lookups go through different helpers.
 */
#include "mission/GameManager.h"

#include "core/CurrentLevel.h"
#include "core/ProgressKeys.h"
#include "core/SaturatedSum.h"
#include "core/StoredIndex.h"
#include "mission/BoardingZoneLink.h"
#include "mission/MissionTables.h"
#include "mission/ObjectivePanelController.h"
#include "mission/UIManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Analytics.h"
#include "platform/services/Log.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/Widgets.h"

namespace game {
namespace {

constexpr const char* kOwner = "GameManager";

}  // namespace

void GameManager::describe(sc::TypeBuilder<GameManager>& t) {
  t.field("Earning", &GameManager::Earning)
      .field("Earning1", &GameManager::Earning1)
      .field("Earning2", &GameManager::Earning2)
      .field("GameCompletePanel", &GameManager::GameCompletePanel)
      .field("GameOverPanel", &GameManager::GameOverPanel)
      .field("GamePausePanel", &GameManager::GamePausePanel)
      .field("HowToPlayPanel", &GameManager::HowToPlayPanel)
      .field("RateNowPanel", &GameManager::RateNowPanel)
      .field("TimeUpPanel", &GameManager::TimeUpPanel)
      .field("blackimg", &GameManager::blackimg)
      .field("Trucks", &GameManager::Trucks)
      .field("Levels", &GameManager::Levels)
      .field("arrows1", &GameManager::arrows1)
      .field("arrows2", &GameManager::arrows2)
      .field("EndPoint", &GameManager::EndPoint)
      .field("thisSources", &GameManager::thisSources)
      .field("Points", &GameManager::Points)
      .field("ClickSound", &GameManager::ClickSound)
      .field("ObjText", &GameManager::ObjText)
      .field("siranBtnOn", &GameManager::siranBtnOn)
      .field("siranBtn0ff", &GameManager::siranBtn0ff)
      .field("levelNo", &GameManager::levelNo)
      .field("allCutScenes", &GameManager::allCutScenes)
      .field("allLevelsProps", &GameManager::allLevelsProps)
      .field("mainBrainCam", &GameManager::mainBrainCam)
      .field("truckCamera", &GameManager::truckCamera)
      .field("mapCam", &GameManager::mapCam)
      .field("breakingNews", &GameManager::breakingNews)
      .field("RainFall", &GameManager::RainFall)
      .field("RainFall2", &GameManager::RainFall2)
      .field("building1", &GameManager::building1)
      .field("building2", &GameManager::building2)
      .field("building3", &GameManager::building3)
      .field("dirLight", &GameManager::dirLight)
      .field("traffic", &GameManager::traffic)
      .field("drvCanvas", &GameManager::drvCanvas)
      .field("bannercounter", &GameManager::bannercounter)
      .op("BtnAction", &GameManager::BtnAction)
      .op("OkHowToPlay", &GameManager::OkHowToPlay)
      .op("SiranSoundoff", &GameManager::SiranSoundoff)
      .op("SiranSoundOn", &GameManager::SiranSoundOn)
      .op("PointsIncrement", &GameManager::PointsIncrement)
      .op("PlayClick", &GameManager::PlayClick)
      .op("enableAmbulance", &GameManager::enableAmbulance)
      .op("Objective2", &GameManager::Objective2)
      .op("MessageWait", &GameManager::MessageWait)
      // Not called by the game; a scene may bind them.
      .op("GameComplete", &GameManager::GameComplete)
      .op("GameOver", &GameManager::GameOver);
}

// All cut scenes are switched off before the mission's own is switched on. Mission 4 starts the
// sequence with 8 seconds and scene 3. The sequence starts even if allCutScenes has no such
// object; a mission outside the table starts none, so the hand-over in PlayCutScene does not run.
void GameManager::onLoad() {
  for (auto& cut : allCutScenes) sc::setActive(cut, false);
  const int mission = CurrentLevel::get();
  if (const CutSceneEntry* entry = MissionTables::cutScene(mission)) {
    if (entry->logLine) sc::logDebug(entry->logLine);
    if (auto* cut = CurrentLevel::entryFor(allCutScenes, mission, kOwner, "allCutScenes"))
      sc::setActive(*cut, true);
    startSequence(PlayCutScene(entry->seconds, mission - 1));
  }
  sc::Analytics::current().progressionEvent(sc::ProgressionStatus::Start, "GamePlay_Start");
}

void GameManager::onEnable() {
  if (sc::GameObject* truck = equippedTruck()) truck->setActive(true);
}

void GameManager::onStart() {
  sc::setActive(mainBrainCam, true);
  sc::setActive(siranBtnOn, true);
  if (!instance) instance = this;
  // Rebuilt from the object's own components, so that entry 0 is the first audio source, the one
  // played here and stopped by stopMusic.
  thisSources.clear();
  for (sc::AudioSource* s : gameObject().getComponents<sc::AudioSource>())
    thisSources.emplace_back(s);
  if (keys::Music.get() == 1 && !thisSources.empty() && thisSources[0]) thisSources[0]->Play();

  const int stored = CurrentLevel::get(CurrentLevel::kMissingForLevelIndex);
  // A stored mission 3 gives levelNo 2. The Levels lookup below takes the mission number itself,
  // not levelNo.
  levelNo = saturatedSum(stored, -1);
  sc::logDebug("Level Number: " + std::to_string(levelNo));
  if (auto* level = CurrentLevel::entryFor(Levels, stored, kOwner, "Levels"))
    sc::setActive(*level, true);

  // Read again without the special fallback, as in onLoad, so that weather and cut scene agree on
  // the mission.
  const int mission = CurrentLevel::get();
  if (MissionTables::rains(mission)) {
    sc::setActive(RainFall, true);
    sc::setActive(RainFall2, true);
    // A dull sky: solid (80, 80, 65) on the 8-bit scale behind both cameras.
    const sc::Color sky{80.0f / 255.0f, 80.0f / 255.0f, 65.0f / 255.0f, 1.0f};
    for (const auto& camObject : {mainBrainCam, truckCamera})
      if (camObject)
        if (auto* cam = camObject->getComponent<sc::Camera>()) {
          cam->clearMode = sc::Camera::SolidColor;
          cam->background = sky;
        }
    if (dirLight) dirLight->gameObject().setActive(false);
  }
  setSteering(false, false);
}

// Reads the store each frame, so code that changes the cash need not tell the labels.
void GameManager::onUpdate() {
  for (const auto& label : {Earning, Earning1, Earning2})
    if (label) label->text = std::to_string(keys::TotalCash.get());
}

void GameManager::BtnAction(std::string name) {
  // The whole handler is blocked while the panel shows: the first "next" only closes it, and a
  // second one goes on to the main menu.
  if (TimeUpPanel && TimeUpPanel->activeInHierarchy()) {
    if (name == "next") {
      PlayClick();
      sc::setActive(TimeUpPanel, false);
    }
    return;
  }
  // Only the switches that play sound bring the listener back, and only with sound on.
  auto soundBack = [] {
    if (keys::Sound.get() == 1) sc::Audio::setListenerVolume(1.0f);
  };
  if (name == "home" || name == "next" || name == "restart") {
    // A pause leaves the global scale at 0, so it returns to 1 before another scene is loaded.
    // "restart" loads the gameplay scene again, where onLoad reads the stored mission afresh.
    sc::Time::setTimeScale(1);
    PlayClick();
    sc::Scenes::load(name == "restart" ? "GamePlay" : "MainMenu");
  } else if (name == "resume") {
    sc::Time::setTimeScale(1);
    PlayClick();
    sc::setActive(GamePausePanel, false);
  } else if (name == "pause") {
    // Scale 0 also holds up scaled waits such as the cut scene's timer; ShowBanner and the
    // objective typing wait in real time and go on.
    sc::Time::setTimeScale(0);
    PlayClick();
    sc::setActive(GamePausePanel, true);
  } else if (name == "steering") {
    sc::Time::setTimeScale(1);
    soundBack();
    PlayClick();
    setSteering(false, true);
  } else if (name == "buttons") {
    sc::Time::setTimeScale(1);
    soundBack();
    PlayClick();
    setSteering(false, false);
    sc::setActive(HowToPlayPanel, false);
  } else if (name == "tilt") {
    PlayClick();
    sc::Time::setTimeScale(1);
    soundBack();
    setSteering(true, false);
  } else if (name == "now") {
    PlayClick();
    sc::setActive(RateNowPanel, false);
    // Only "now" stores the rating; "later" closes the panel and leaves the key as it was.
    keys::Rated.set(1);
  } else if (name == "later") {
    PlayClick();
    sc::setActive(RateNowPanel, false);
  }
}

void GameManager::OkHowToPlay() {
  sc::setActive(HowToPlayPanel, false);
  sc::Time::setTimeScale(1);
}

// Both siren methods set the two buttons to opposite states, even if no SirenSource object is
// found.
void GameManager::SiranSoundoff() {
  if (sc::GameObject* siren = world().find("SirenSource"))
    if (auto* source = siren->getComponent<sc::AudioSource>()) source->Play();
  sc::setActive(siranBtnOn, true);
  sc::setActive(siranBtn0ff, false);
}

void GameManager::SiranSoundOn() {
  sc::setActive(siranBtnOn, false);
  sc::setActive(siranBtn0ff, true);
  if (sc::GameObject* siren = world().find("SirenSource"))
    if (auto* source = siren->getComponent<sc::AudioSource>()) source->Stop();
}

void GameManager::PointsIncrement() {
  // Taken before the count goes up: the first call moves Points from 0 to 1 and goes on to the
  // reveal, later calls only count.
  const bool first = Points == 0;
  ++Points;
  if (!first) return;
  sc::setActive(EndPoint, true);
  // "levelno" is read afresh for each array, as the two swaps are separate steps.
  if (auto* a = CurrentLevel::entry(arrows1, kOwner, "arrows1")) sc::setActive(*a, false);
  if (auto* a = CurrentLevel::entry(arrows2, kOwner, "arrows2")) sc::setActive(*a, true);
}

void GameManager::PlayClick() {
  if (keys::Sound.get() != 1 || !ClickSound) return;
  // One-shots play over the music without stopping it, so the last own source serves both.
  if (!thisSources.empty() && thisSources.back()) thisSources.back()->PlayOneShot(ClickSound);
}

void GameManager::enableAmbulance() {
  if (BoardingZoneLink* zone = sc::Seam<BoardingZoneLink>::current())
    for (auto& o : zone->vehicleObjects()) sc::setActive(o, true);
}

void GameManager::Objective2(std::string text) {
  startSequence(ObjectiveTextCharbyChar(std::move(text)));
}

void GameManager::GameComplete() {
  keys::TotalCash.set(saturatedSum(keys::TotalCash.get(), 500));
  stopMusic();
  sc::setActive(GameCompletePanel, true);
  // Progress rises only when the mission played is the one stored in LevelCompleted: mission 4
  // with 4 stored gives 5, while replaying mission 2 leaves 4.
  if (CurrentLevel::get() == keys::LevelCompleted.get())
    keys::LevelCompleted.set(saturatedSum(keys::LevelCompleted.get(), 1));
  sc::Time::setTimeScale(0);
  sc::logDebug("GC1");
}

// Both panels open together. BtnAction first accepts only "next", which closes TimeUpPanel; after
// that "home" or "restart" works and sets time running again.
void GameManager::GameOver() {
  sc::Time::setTimeScale(0);
  sc::setActive(TimeUpPanel, true);
  stopMusic();
  sc::setActive(GameOverPanel, true);
}

// Waits out the cut scene, then swaps its objects for the driving ones without a further wait in
// between. scene is mission - 1, so scene + 1 gives back the mission number that entryFor expects.
// For mission 4 the swap comes after 8 scaled seconds and building3 after 10.
sc::Sequence GameManager::PlayCutScene(float time, int scene) {
  co_await sc::seconds(time);
  if (sc::GameObject* truck = equippedTruck()) truck->setActive(true);
  enableAmbulance();
  // The level read on load: the arrays are indexed as the cut scene was.
  if (auto* cut = CurrentLevel::entryFor(allCutScenes, scene + 1, kOwner, "allCutScenes"))
    sc::setActive(*cut, false);
  if (auto* props = CurrentLevel::entryFor(allLevelsProps, scene + 1, kOwner, "allLevelsProps"))
    sc::setActive(*props, true);
  sc::setActive(mainBrainCam, false);
  // A plain pointer is enough because both uses come before the next co_await; after a wait the
  // object would have to be fetched again.
  UIManager* results = UIManager::instance.get();
  if (results) sc::setActive(results->timepenel, true);
  sc::setActive(mapCam, true);
  sc::setActive(breakingNews, false);
  for (const auto& building : {building1, building2})
    if (building)
      if (auto* animator = building->getComponent<sc::Animator>()) animator->setEnabled(false);
  // The siren starts whatever the "Sound" switch says.
  if (sc::GameObject* siren = world().find("SirenSource"))
    if (auto* source = siren->getComponent<sc::AudioSource>()) source->Play();
  if (results) sc::setActive(results->pausebutton, true);
  sc::setActive(building1, false);

  co_await sc::seconds(2.0);
  sc::setActive(building3, true);
  sc::logDebug("game shuru");
  startSequence(ShowBanner());
}

// Three passes, 2 real seconds apart. From 0 the counter goes 1, 2, 3 and is not raised further,
// so a run that finds it at 3 only logs and waits.
sc::Sequence GameManager::ShowBanner() {
  for (int pass = 0; pass < 3; ++pass) {
    sc::logDebug("loop bahr");
    if (bannercounter <= 2) {
      sc::logDebug("loop ander");
      ++bannercounter;
    }
    co_await sc::realSeconds(2.0);
  }
}

// A kinematic body ignores forces, which holds the vehicle while the line is typed. The body is
// kept as a Ref and tested again after the wait, since the vehicle may be gone by then. Without a
// truck or a body the text is typed all the same.
sc::Sequence GameManager::ObjectiveTextCharbyChar(std::string msg) {
  sc::GameObject* truck = equippedTruck();
  sc::Ref<sc::Rigidbody> body = truck ? truck->getComponent<sc::Rigidbody>() : nullptr;
  if (body) body->setKinematic(true);
  if (ObjText) ObjText->text.clear();
  // Waits are real, so typing goes on while the game is paused.
  co_await sc::typeInto(ObjText, std::move(msg), sc::realSeconds(0.05));
  if (body) body->setKinematic(false);
}

// Sets the whole message at once. The scaled wait has to come before the scale drops to 0, or it
// would not end.
sc::Sequence GameManager::MessageWait(std::string msg) {
  if (ObjText) {
    ObjText->text.clear();
    ObjText->text = msg;
  }
  co_await sc::seconds(2.0);
  sc::Time::setTimeScale(0);
  if (ObjectivePanelController* panel = ObjectivePanelController::instance.get())
    sc::setActive(panel->OKButton, true);
}

// Equiped is the index the garage stores, counted from 0: 2 means Trucks[2], whereas mission 2
// means Levels[1]. An empty slot also gives nullptr, so callers test the result.
sc::GameObject* GameManager::equippedTruck() {
  const int stored = keys::Equiped.get();
  auto* truck = StoredIndex::entry(Trucks, stored, {kOwner, "Trucks", keys::Equiped.name, stored});
  return truck ? truck->get() : nullptr;
}

void GameManager::stopMusic() {
  if (!thisSources.empty() && thisSources[0]) thisSources[0]->Stop();
}

// The callers use three pairs: accelerometer alone for "tilt", wheel alone for "steering", and
// neither for "buttons" and on the first frame.
void GameManager::setSteering(bool accelerometer, bool wheel) {
  sc::SteeringSettings::setAccelerometer(accelerometer);
  sc::SteeringSettings::setSteeringWheel(wheel);
}

SC_REGISTER_COMPONENT(GameManager)

}  // namespace game
