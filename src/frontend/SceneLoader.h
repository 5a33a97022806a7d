#pragma once
// The level selection's loading panel: from its first frame (when Ok opens the panel) it loads
// the gameplay scene behind a gate, shows the progress on a slider, swaps the slider for the
// tap-to-continue button at the gate, and opens the gate 1.5 real seconds after the press.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>

namespace sc {
class AsyncLoad;
class Slider;
}  // namespace sc

namespace game {

class SceneLoader : public sc::Component {
public:
  sc::Ref<sc::Slider> sliderVal;             // the progress bar, 0..1
  sc::Ref<sc::GameObject> tapToContinueBtn;  // inactive in the scene; shown at the gate
  sc::Ref<sc::GameObject> loadtext;          // the loading label; hidden at the gate

  static void describe(sc::TypeBuilder<SceneLoader>& t);

  void onStart() override;

  void TabToContinue();
  sc::Sequence loadingGame();

private:
  std::shared_ptr<sc::AsyncLoad> asyncOperation;  // the gameplay load

  sc::Sequence LoadGameplay();
};

}  // namespace game
