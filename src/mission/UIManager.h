#pragma once
// The results flow of the gameplay scene, on the object named "Canvas": it ends a mission as
// completed (cash, unlock, completion panel) or failed, pauses and resumes, leaves the scene
// (next mission, restart, main menu), answers the rating prompt and opens two store links, and
// places the interstitial, banner and MREC ads around these moments. `instance` is the results
// flow whose first frame ran last; it lives as long as its gameplay scene.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>
#include <vector>

namespace sc {
class AudioSource;
}

namespace game {

class UIManager : public sc::Component {
public:
  sc::Ref<sc::GameObject> gamecompletepenel;
  sc::Ref<sc::GameObject> gameover;
  sc::Ref<sc::GameObject> pausebutton;  // the in-mission pause button
  sc::Ref<sc::GameObject> pausepenel;
  sc::Ref<sc::GameObject> helpPanel;  // the controls, over the pause panel
  sc::Ref<sc::GameObject> timepenel;  // the countdown panel, shown when the cut scene ends
  sc::Ref<sc::GameObject> Rateus;     // the rating prompt
  sc::Ref<sc::AudioSource> As;        // plays the click
  sc::Ref<sc::AudioSource> source;    // the music, stopped when music is off
  // The active object named "All Audio Sources" (the vehicle's engine and effect sounds), taken
  // on the first frame; deactivating it silences them.
  sc::Ref<sc::GameObject> TruckSounds;
  sc::AudioClip Ac;  // the click clip
  // Set once the completion or failure ads have been shown in this scene.
  bool onetime = false;
  std::vector<sc::Ref<sc::AudioSource>> TrucksSiren;  // one per vehicle, indexed by "Equiped"
  // Completing here raises the rescue missions' unlock. The robot yard turns it off: its levels
  // share "levelno" with the missions but unlock only robot levels.
  bool unlocksMissions = true;

  static inline sc::Ref<UIManager> instance;
  // Missions completed since the process started; every third one asks for a rating.
  static inline int completedThisProcess = 0;
  static constexpr int kRatingEvery = 3;

  static void describe(sc::TypeBuilder<UIManager>& t);

  void onStart() override;

  void GameComplete();
  void GameOver();
  void Pause();
  // The help page of the controls over the pause panel; the pause's ad box makes way for it.
  void OpenHelp();
  void CloseHelp();
  void Resume();
  void Restart();
  void Next();
  void Home();
  void Gamestop();  // run as the delayed call "Gamestop"
  void yes();
  void No();
  void Link1();
  void Link2();

private:
  // A second GameComplete in the same scene pays again but is not another completed mission.
  bool countedHere = false;

  void click();
  void stopSiren();
};

}  // namespace game
