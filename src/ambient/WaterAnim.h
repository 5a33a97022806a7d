#pragma once
// Scrolls the main texture of a renderer sideways, one full width every 3 seconds of game time
// (water). It stands still while the game is frozen. Without a renderer it does nothing and
// logs one line.
#include "platform/scene/Component.h"

#include <glm/vec2.hpp>

namespace sc {
class MeshRenderer;
}

namespace game {

class WaterAnim : public sc::Component {
public:
  sc::Ref<sc::MeshRenderer> thisRenderer;

  static void describe(sc::TypeBuilder<WaterAnim>& t);
  void onUpdate() override;

private:
  glm::vec2 increment{0.0f};  // the texture offset; only x moves
  bool warned_ = false;
};

}  // namespace game
