#pragma once
// The robot levels' way on from the completion panel, on that panel in the robot-levels scene.
// The panel comes up only when a level is complete (the results flow activates it), so its
// enable opens the next robot level. Next plays the following robot level in the same scene:
// the results flow's own Next moves the mission number on and loads the gameplay scene, which
// is right for missions and wrong here. Restart and Home stay with the results flow (the same
// level again, the main menu).
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>

namespace sc {
class AudioSource;
}

namespace game {

class RobotLevelResults : public sc::Component {
public:
  sc::Ref<sc::AudioSource> As;            // plays the click
  sc::AudioClip Ac;                       // the click
  std::string sceneName = "RobotLevels";  // where Next goes

  static void describe(sc::TypeBuilder<RobotLevelResults>& t);

  void onEnable() override;

  void Next();
};

}  // namespace game
