#pragma once
// The level selection: the fifteen missions, their locks and briefs, and the way to the
// gameplay loading panel. Reached by the loading panel through `instance` for its click.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace sc {
class AudioSource;
}

namespace game {

class LevelSelection : public sc::Component {
public:
  sc::Ref<sc::AudioSource> As;  // plays the click
  sc::AudioClip Ac;             // the click

  // This scene's level selection, set on its first frame.
  static inline sc::Ref<LevelSelection> instance;

  static void describe(sc::TypeBuilder<LevelSelection>& t);
  void onStart() override;
};

}  // namespace game
