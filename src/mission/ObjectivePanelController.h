#pragma once
// The objective panel of the gameplay scene. ShowObjectivePanel brings the panel up and has the
// director show the message on its objective line; 2 scaled seconds later the game pauses and
// the OK button appears. OK resumes the game and closes the panel. `instance` is the panel
// enabled last; it lives as long as its scene.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>

namespace game {

class ObjectivePanelController : public sc::Component {
public:
  sc::Ref<sc::GameObject> ObjPanel;
  sc::Ref<sc::GameObject> OKButton;

  static inline sc::Ref<ObjectivePanelController> instance;

  static void describe(sc::TypeBuilder<ObjectivePanelController>& t);

  void onEnable() override;
  void onStart() override;

  void ShowObjectivePanel(std::string message);
  void OK();
};

}  // namespace game
