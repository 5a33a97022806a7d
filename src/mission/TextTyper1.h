#pragma once
// The news typer of the cut scene, on a text label: each time its object is activated it shows
// the stored mission's headline on `headline` and types the brief into its own label, one
// character per 0.01 real seconds (so it types on while the game is paused), with the typing
// sound of its object's audio source.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>

namespace sc {
class Text;
}

namespace game {

class TextTyper1 : public sc::Component {
public:
  float letterPause = 0.2f;  // kept for scenes that set it; the typing pace is fixed
  sc::Ref<sc::Text> headline;

  static void describe(sc::TypeBuilder<TextTyper1>& t);

  void onEnable() override;

private:
  std::string message;         // the brief being typed
  sc::Ref<sc::Text> textComp;  // the label on the typer's own object

  sc::Sequence ObjectiveTextCharbyChar();
  void InvokeStop();
};

}  // namespace game
