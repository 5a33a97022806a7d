#pragma once
// The staged rescue at an activity point: a black-out, the rescue team seen through its own
// camera, the officers walking, and control handed back to the player, all on real time so it
// plays out even while the game is frozen (BlackImageOnOff, 15 real seconds). `instance` is the
// first live one: a second stretcher sequence in the scene does not take over while it lives.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class RescueStrether : public sc::Component {
public:
  sc::Ref<sc::GameObject> resuceSoldiers;  // the rescue team shown during the staged scene
  sc::Ref<sc::GameObject> cutSceneCam;     // the staged scene's camera

  static inline sc::Ref<RescueStrether> instance;

  static void describe(sc::TypeBuilder<RescueStrether>& t);

  void onStart() override;
  // Starts BlackImageOnOff; every call starts one more.
  void CutScenePickFunc();
  sc::Sequence BlackImageOnOff();
};

}  // namespace game
