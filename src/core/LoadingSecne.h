#pragma once
// The boot scene's loading screen: shows the splash, reads the network state once, and loads
// the main menu. Offline it loads build index 1 after 3 scaled seconds and lets it replace the
// boot scene at once; online it waits 10 scaled seconds, sets up analytics and the app-open ad,
// and loads "Main menu" behind a gate that the tap-to-continue button opens 1.5 real seconds
// after the press. Lives as long as the boot scene.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <memory>
#include <string>

namespace sc {
class AsyncLoad;
class AudioSource;
}  // namespace sc

namespace game {

class LoadingSecne : public sc::Component {
public:
  sc::Ref<sc::GameObject> Splsh;             // the splash picture; never hidden here
  sc::Ref<sc::GameObject> tapToContinueBtn;  // inactive in the scene; shown at the gate
  sc::Ref<sc::AudioSource> clickSound;       // played whole on the press

  // The scene the gated load targets: "Main menu" from Loading, or LoadScene's argument.
  std::string sceneName;

  static void describe(sc::TypeBuilder<LoadingSecne>& t);

  void onEnable() override;

  // Loads the named scene behind the gate (for scene bindings; no component calls it).
  void LoadScene(std::string name);
  void TabToContinue();
  sc::Sequence NextScene();

private:
  // The load started by the gated-load sequence (not a field kind scene files can set).
  std::shared_ptr<sc::AsyncLoad> asyncOperation;

  void LoadingNet();
  void Loading();
  void TapActive();
  sc::Sequence GatedLoad();
};

}  // namespace game
