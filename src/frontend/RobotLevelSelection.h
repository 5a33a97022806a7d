#pragma once
// The robot-rescue panel of the level selection: the ten robot-and-truck levels, open in order.
// A press on an open level stores it under "levelno" (the robot levels read the same key) and
// opens the robot loading panel with the same interstitial and medium-rectangle ad as a
// mission's select button; a press on a locked one says which level opens it. Lives as long as
// the level-selection scene.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace sc {
class AudioSource;
class Button;
class Text;
}  // namespace sc

namespace game {

class RobotLevelSelection : public sc::Component {
public:
  sc::Ref<sc::GameObject> robotPanel;       // the panel with the ten levels, inactive at start
  std::vector<sc::Ref<sc::Button>> Levels;  // entry k: level k + 1; child 0 is its lock image
  sc::Ref<sc::GameObject> loading;          // the robot loading panel, inactive at start
  sc::Ref<sc::GameObject> lockedMessage;    // shown after a press on a locked level
  sc::Ref<sc::Text> lockedText;             // what the message says
  sc::Ref<sc::AudioSource> As;              // plays the click
  sc::AudioClip Ac;                         // the click

  static void describe(sc::TypeBuilder<RobotLevelSelection>& t);

  void onStart() override;

  void Open();
  void Close();
  void RobotLevelButton(int level);
  void SetLock();

private:
  void click();
  bool locked(int level) const;
  void showLocked(int level);
};

}  // namespace game
