#pragma once
// The loading panels' shared way into play: wait a moment, load the scene behind a gate while a
// slider shows the progress, swap the slider and the loading label for the tap-to-continue
// button once the load waits at the gate, and open the gate 1.5 real seconds after the tap. The
// mission panel (SceneLoader) and the robot panel (RobotLevelLoader) differ only in the scene
// and in where their click sound comes from.
#include "platform/scene/Handle.h"
#include "platform/time/Sequence.h"

#include <memory>
#include <string>

namespace sc {
class AsyncLoad;
class GameObject;
class Slider;
}  // namespace sc

namespace game {

struct LoadingPanel {
  sc::Ref<sc::Slider> slider;             // the progress bar, 0..1
  sc::Ref<sc::GameObject> tapToContinue;  // shown at the gate
  sc::Ref<sc::GameObject> loadText;       // hidden at the gate
};

// Run by the panel's component, which owns *load and outlives the sequence (sequences end with
// their component): 1.2 scaled seconds, then the held load of scene, reported on the panel.
sc::Sequence gatedLoad(std::string scene, LoadingPanel panel, std::shared_ptr<sc::AsyncLoad>* load);
// After the tap: 1.5 real seconds, then the gate opens (if the load started).
sc::Sequence openGateAfterTap(std::shared_ptr<sc::AsyncLoad>* load);

}  // namespace game
