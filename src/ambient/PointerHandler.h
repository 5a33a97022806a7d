#pragma once
// The guidance pointer: keeps the equipped vehicle's pointer (an arrow it carries) aimed at
// where the player has to go. While the mission director has counted exactly one activity
// point it aims at DestinationObject; otherwise (none yet, or two and more) at the first goal,
// Points. The aim is a full look-at with world up, every frame, without smoothing.
//
// The pointer is the PointerObject entry at the stored "Equiped" value. With no such entry (a
// stored value outside the array, or an entry that is gone) nothing is turned and one line is
// logged for that value. With no live mission director the count reads as 0.
#include "platform/scene/Component.h"

#include <vector>

namespace game {

class PointerHandler : public sc::Component {
public:
  sc::Ref<sc::GameObject> Points;                      // the first goal
  sc::Ref<sc::GameObject> DestinationObject;           // the aim while the count is 1
  std::vector<sc::Ref<sc::GameObject>> PointerObject;  // one per vehicle, by "Equiped"

  static void describe(sc::TypeBuilder<PointerHandler>& t);
  void onUpdate() override;
  // What the pointer aims at now by the rule above (the route guide follows the same goal);
  // nullptr while that entry is empty or gone.
  sc::GameObject* target() const;

private:
  bool isEntered = false;  // set the first time the pointer aims at the destination
  bool warned_ = false;
  int warnedFor_ = 0;  // the stored value last logged as having no pointer

  sc::GameObject* equippedPointer();
};

}  // namespace game
