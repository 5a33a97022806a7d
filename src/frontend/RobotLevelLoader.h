#pragma once
// The robot loading panel of the level selection, the robot levels' counterpart of the mission
// loading panel: from its first frame (when a robot level is pressed) it waits 1.2 scaled
// seconds, loads the robot-levels scene behind a gate, shows the progress on a slider, swaps the
// slider for the tap-to-continue button at the gate, and opens the gate 1.5 real seconds after
// the press. The mission panel's loader stays as it is: it always loads the gameplay scene.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>
#include <string>

namespace sc {
class AsyncLoad;
class AudioSource;
class Slider;
}  // namespace sc

namespace game {

class RobotLevelLoader : public sc::Component {
public:
  sc::Ref<sc::Slider> sliderVal;             // the progress bar, 0..1
  sc::Ref<sc::GameObject> tapToContinueBtn;  // inactive in the scene; shown at the gate
  sc::Ref<sc::GameObject> loadtext;          // the loading label; hidden at the gate
  sc::Ref<sc::AudioSource> As;               // plays the click
  sc::AudioClip Ac;                          // the click
  std::string sceneName = "RobotLevels";     // the scene the panel loads

  static void describe(sc::TypeBuilder<RobotLevelLoader>& t);

  void onStart() override;

  void TabToContinue();
  sc::Sequence loadingGame();

private:
  std::shared_ptr<sc::AsyncLoad> asyncOperation;

  sc::Sequence LoadRobotLevels();
};

}  // namespace game
