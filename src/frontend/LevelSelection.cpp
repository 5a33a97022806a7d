#include "frontend/LevelSelection.h"

#include "ads/AdsManager.h"
#include "core/CurrentLevel.h"
#include "core/GameCounts.h"
#include "core/ProgressKeys.h"
#include "core/SaturatedSum.h"
#include "frontend/MainMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Typewriter.h"
#include "platform/ui/Widgets.h"

#include <algorithm>

namespace game {

namespace {
constexpr double kTypeStep = 0.02;  // scaled seconds per brief character
constexpr double kBackDelay = 1.0;  // scaled seconds from Back to the main menu's load
constexpr double kSlideIn = 3.0;    // scaled seconds the list slides in before its animator stops

sc::GameObject* lockImageOf(const sc::Ref<sc::Button>& button) {
  if (!button) return nullptr;
  const auto& children = button->transform().children();
  return children.empty() ? nullptr : &children.front()->gameObject();
}
}  // namespace

void LevelSelection::describe(sc::TypeBuilder<LevelSelection>& t) {
  t.field("levelsLock", &LevelSelection::levelsLock)
      .field("selectBtn", &LevelSelection::selectBtn)
      .field("loading", &LevelSelection::loading)
      .field("Lockeddialog", &LevelSelection::Lockeddialog)
      .field("audio", &LevelSelection::audio)
      .field("As", &LevelSelection::As)
      .field("source", &LevelSelection::source)
      .field("Levels", &LevelSelection::Levels)
      .field("CompletedMarks", &LevelSelection::CompletedMarks)
      .field("levelsDecsImg", &LevelSelection::levelsDecsImg)
      .field("Ac", &LevelSelection::Ac)
      .field("levelNo", &LevelSelection::levelNo)
      .field("ObjTexts", &LevelSelection::ObjTexts)
      .field("ObjText", &LevelSelection::ObjText)
      .field("Number_Level", &LevelSelection::Number_Level)
      .field("levelSlideAnim", &LevelSelection::levelSlideAnim)
      .op("LevelSelectionButton", &LevelSelection::LevelSelectionButton)
      .op("Ok", &LevelSelection::Ok)
      .op("LockClicked", &LevelSelection::LockClicked)
      .op("LockedMessage", &LevelSelection::LockedMessage)
      .op("UnLockVideo", &LevelSelection::UnLockVideo)
      .op("Back", &LevelSelection::Back)
      .op("SetLock", &LevelSelection::SetLock);
}

void LevelSelection::onStart() {
  if (keys::Music.get() == 0 && source) source->Stop();
  sc::setActive(audio, keys::Sound.get() != 0);
  Number_Level = 0;
  instance = this;
  // Read before SetLock caps it at the last mission. The cap is stored, so from the next visit on
  // "unlocklevelno" no longer tells that the last mission was completed; the director's own
  // count of missions completed in order ("LevelCompleted", one past the last) still does.
  const int reached = std::max(keys::unlocklevelnoInSelection.get(), keys::LevelCompleted.get());
  for (std::size_t k = 0; k < CompletedMarks.size(); ++k)
    sc::setActive(CompletedMarks[k], static_cast<int>(k) + 1 < reached);
  SetLock();
  keys::video_unlock.set("false");
  startSequence(PlayLevelSildeAnim());
}

// The level selection's click ignores the sound switch; "Sound" acts through `audio`.
void LevelSelection::click() {
  if (As) As->PlayOneShot(Ac);
}

void LevelSelection::SetLock() {
  if (!sc::Prefs::hasKey(keys::unlocklevelnoInSelection.name))
    keys::unlocklevelnoInSelection.set(1);
  if (keys::unlocklevelnoInSelection.get() >= kMissionCount)
    keys::unlocklevelnoInSelection.set(kMissionCount);
  const int unlocked =
      std::min<int>(keys::unlocklevelnoInSelection.get(), static_cast<int>(Levels.size()));
  for (int n = 1; n <= unlocked; ++n)
    if (sc::GameObject* lock = lockImageOf(Levels[n - 1])) lock->setActive(false);
  // The keyboard's focus starts on the mission to play next.
  for (int n = 1; n <= static_cast<int>(Levels.size()); ++n)
    if (sc::Button* b = Levels[n - 1].get()) b->focusFirst = n == unlocked;
}

bool LevelSelection::lockShown(int mission) const {
  if (mission < 1 || mission > static_cast<int>(Levels.size())) return false;
  const sc::GameObject* lock = lockImageOf(Levels[mission - 1]);
  return lock && lock->activeInHierarchy();
}

void LevelSelection::LevelSelectionButton(int mission) {
  // Whatever reaches a locked mission's button (a scripted press, a binding) goes to the lock,
  // as a tap on the lock image in front of it does: a locked mission never starts.
  if (lockShown(mission)) {
    LockClicked(mission);
    LockedMessage();
    return;
  }
  click();
  // A lock message left from an earlier press is not about this mission.
  sc::setActive(Lockeddialog, false);
  CurrentLevel::set(mission);
  if (ObjText) ObjText->text.clear();
  for (const auto& img : levelsDecsImg)
    if (img) img->gameObject().setActive(false);
  if (mission >= 1 && mission <= static_cast<int>(levelsDecsImg.size()) &&
      levelsDecsImg[mission - 1])
    levelsDecsImg[mission - 1]->gameObject().setActive(true);
  // One brief at a time: the typer gives the buttons back when its brief is complete.
  for (const auto& b : Levels)
    if (b) b->interactable = false;
  startSequence(ObjectiveTextCharbyChar());
}

sc::Sequence LevelSelection::ObjectiveTextCharbyChar() {
  const int stored = CurrentLevel::get();
  levelNo = saturatedSum(stored, -1);
  const std::string* brief = CurrentLevel::entryFor(ObjTexts, stored, "LevelSelection", "ObjTexts");
  if (!brief) {
    for (const auto& b : Levels)
      if (b) b->interactable = true;
    co_return;
  }
  // Typed from a copy: the scene's text may be replaced while the brief is being typed.
  co_await sc::typeInto(ObjText, *brief, sc::seconds(kTypeStep));
  for (const auto& b : Levels)
    if (b) b->interactable = true;
  sc::setActive(selectBtn, true);
}

void LevelSelection::Ok() {
  click();
  sc::setActive(loading, true);
  sc::setActive(Lockeddialog, false);
  if (AdsManager* ads = AdsManager::instance.get()) {
    ads->ShowInterstitial();
    ads->ShowMrecBanner();
  }
}

void LevelSelection::LockClicked(int mission) {
  click();
  Number_Level = mission - 1;
}

void LevelSelection::LockedMessage() {
  click();
  sc::setActive(Lockeddialog, true);
}

void LevelSelection::UnLockVideo() {
  if (!levelsLock) return;
  const auto& overlays = levelsLock->transform().children();
  if (Number_Level < 0 || Number_Level >= static_cast<int>(overlays.size())) {
    sc::log("LevelSelection: no lock overlay for mission " + std::to_string(Number_Level + 1));
    return;
  }
  overlays[Number_Level]->gameObject().setActive(false);
}

void LevelSelection::Back() {
  click();
  startSequence(backToLevelSelect());
}

sc::Sequence LevelSelection::backToLevelSelect() {
  co_await sc::seconds(kBackDelay);
  sc::Scenes::load(1);
  MainMenu::isvechile = true;
}

sc::Sequence LevelSelection::PlayLevelSildeAnim() {
  co_await sc::seconds(kSlideIn);
  if (levelSlideAnim) levelSlideAnim->setEnabled(false);
}

SC_REGISTER_COMPONENT(LevelSelection)

}  // namespace game
