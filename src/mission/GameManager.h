#pragma once
// The mission director of the gameplay scene. It turns the stored mission number into a mission:
// on load it picks and starts the mission's cut scene, on enable it brings out the equipped
// vehicle, on its first frame it starts the music, the level objects and the weather; it shows
// the cash, answers the in-mission buttons and the siren buttons, counts pick-ups (the first
// reveals the end point), types objective lines and has its own completion and failure steps.
// Lives as long as the gameplay scene; `instance` is the live director, if any.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>
#include <vector>

namespace sc {
class AudioSource;
class Light;
class Text;
}  // namespace sc

namespace game {

class GameManager : public sc::Component {
public:
  sc::Ref<sc::Text> Earning;  // these three show the stored cash every frame
  sc::Ref<sc::Text> Earning1;
  sc::Ref<sc::Text> Earning2;
  sc::Ref<sc::GameObject> GameCompletePanel;
  sc::Ref<sc::GameObject> GameOverPanel;
  sc::Ref<sc::GameObject> GamePausePanel;
  sc::Ref<sc::GameObject> HowToPlayPanel;  // the steering choice
  sc::Ref<sc::GameObject> RateNowPanel;
  // While this shows, BtnAction answers "next" only.
  sc::Ref<sc::GameObject> TimeUpPanel;
  sc::Ref<sc::GameObject> blackimg;  // full-screen cover, switched by the stretcher sequence
  // One per vehicle, indexed by "Equiped".
  std::vector<sc::Ref<sc::GameObject>> Trucks;
  // One per mission, index = mission - 1.
  std::vector<sc::Ref<sc::GameObject>> Levels;
  std::vector<sc::Ref<sc::GameObject>> arrows1;  // shown until the first pick-up
  std::vector<sc::Ref<sc::GameObject>> arrows2;  // shown from the first pick-up on
  sc::Ref<sc::GameObject> EndPoint;              // revealed at the first pick-up
  int Points = 0;                                // pick-ups so far; the guidance pointer reads it

  static inline sc::Ref<GameManager> instance;

  sc::AudioClip ClickSound;
  sc::Ref<sc::Text> ObjText;                            // the objective line
  sc::Ref<sc::GameObject> siranBtnOn;                   // shown while the siren sounds
  sc::Ref<sc::GameObject> siranBtn0ff;                  // shown while it is silent
  std::vector<sc::Ref<sc::GameObject>> allCutScenes;    // index = mission - 1
  std::vector<sc::Ref<sc::GameObject>> allLevelsProps;  // index = mission - 1
  sc::Ref<sc::GameObject> mainBrainCam;  // the cut-scene camera (an object with a Camera)
  sc::Ref<sc::GameObject> truckCamera;   // the vehicle camera (an object with a Camera)
  sc::Ref<sc::GameObject> mapCam;
  sc::Ref<sc::GameObject> breakingNews;  // the cut scene's news overlay
  sc::Ref<sc::GameObject> RainFall;
  sc::Ref<sc::GameObject> RainFall2;
  sc::Ref<sc::GameObject> building1;  // cut-scene buildings with animators
  sc::Ref<sc::GameObject> building2;
  sc::Ref<sc::GameObject> building3;
  sc::Ref<sc::Light> dirLight;
  sc::Ref<sc::GameObject> traffic;
  sc::Ref<sc::GameObject> drvCanvas;

  static void describe(sc::TypeBuilder<GameManager>& t);

  void onLoad() override;
  void onEnable() override;
  void onStart() override;
  void onUpdate() override;

  // One handler for the in-mission buttons, by name: "home", "restart", "next", "resume",
  // "pause", "steering", "buttons", "tilt", "now", "later".
  void BtnAction(std::string name);
  void OkHowToPlay();
  void SiranSoundoff();  // starts the siren
  void SiranSoundOn();   // silences it
  void PointsIncrement();
  // Clicks through the director's own audio source, when "Sound" is 1 and ClickSound is set.
  void PlayClick();
  // Brings out the boarding zone's vehicle objects (the end of the cut scene calls it).
  void enableAmbulance();
  // Types text into ObjText while the equipped vehicle is held still.
  void Objective2(std::string text);
  // Types a message into ObjText, then after 2 scaled seconds pauses the game and shows the
  // objective panel's OK button.
  sc::Sequence MessageWait(std::string msg);

private:
  std::vector<sc::Ref<sc::AudioSource>> thisSources;  // own sources; entry 0 is the music
  int levelNo = 0;                                    // mission - 1, taken on the first frame
  int bannercounter = 0;

  void GameComplete();
  void GameOver();
  sc::Sequence PlayCutScene(float time, int scene);
  sc::Sequence ShowBanner();
  sc::Sequence ObjectiveTextCharbyChar(std::string msg);

  // The Trucks entry at "Equiped", or nullptr (logged) when the stored index is outside it.
  sc::GameObject* equippedTruck();
  void stopMusic();
  void setSteering(bool accelerometer, bool wheel);
};

}  // namespace game
