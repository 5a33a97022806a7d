#pragma once
// The level selection: the missions with their locks, the typed briefs, the select
// button that opens the gameplay loading panel, and the way back to the garage. Mission n is
// unlocked exactly when n is at most the stored "unlocklevelno". The loading panel reaches it
// through `instance` for its click. Lives as long as the level-selection scene.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>
#include <vector>

namespace sc {
class Animator;
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace sc

namespace game {

class LevelSelection : public sc::Component {
public:
  // Per-mission arrays hold one entry per mission, in order: entry k is mission k + 1.
  sc::Ref<sc::GameObject> levelsLock;    // child k: mission k + 1's overlay, UnLockVideo removes it
  sc::Ref<sc::GameObject> selectBtn;     // inactive at start; shown once a brief is typed
  sc::Ref<sc::GameObject> loading;       // the loading panel (SceneLoader), inactive at start
  sc::Ref<sc::GameObject> Lockeddialog;  // the mission-locked dialog, inactive at start
  sc::Ref<sc::GameObject> audio;         // the scene's sounds, active while "Sound" is nonzero
  sc::Ref<sc::AudioSource> As;           // plays the click
  sc::Ref<sc::AudioSource> source;       // the music
  std::vector<sc::Ref<sc::Button>> Levels;  // mission buttons; child 0 of each is its lock image
  std::vector<sc::Ref<sc::Image>> levelsDecsImg;  // the brief pictures
  // Optional, one per mission: shown on a mission already completed (one below the highest
  // unlocked mission: completing a mission is what unlocks the next).
  std::vector<sc::Ref<sc::GameObject>> CompletedMarks;
  sc::AudioClip Ac;                      // the click
  std::vector<std::string> ObjTexts;     // the briefs
  sc::Ref<sc::Text> ObjText;             // where the brief is typed
  sc::Ref<sc::Animator> levelSlideAnim;  // the mission list's slide-in

  // This scene's level selection, set on its first frame.
  static inline sc::Ref<LevelSelection> instance;

  static void describe(sc::TypeBuilder<LevelSelection>& t);

  void onStart() override;

  void LevelSelectionButton(int mission);
  void Ok();
  void LockClicked(int mission);
  void LockedMessage();
  void UnLockVideo();
  void Back();
  void SetLock();

private:
  int levelNo = 0;       // mission number - 1 of the brief being typed
  int Number_Level = 0;  // mission number - 1 of the last locked mission pressed

  void click();
  bool lockShown(int mission) const;
  sc::Sequence ObjectiveTextCharbyChar();
  sc::Sequence backToLevelSelect();
  sc::Sequence PlayLevelSildeAnim();
};

}  // namespace game
