#include "frontend/LevelSelection.h"

#include "platform/audio/AudioSource.h"

namespace game {

void LevelSelection::describe(sc::TypeBuilder<LevelSelection>& t) {
  t.field("As", &LevelSelection::As).field("Ac", &LevelSelection::Ac);
}

void LevelSelection::onStart() { instance = this; }

SC_REGISTER_COMPONENT(LevelSelection)

}  // namespace game
