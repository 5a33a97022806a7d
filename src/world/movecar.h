#pragma once
// The switch volume of levels 1, 2, 4 and 10: each entry swaps that level's pair of objects
// (the first deactivated, the second activated). Level 1 answers only a collider tagged
// "cube1"; the others answer anything. Every entry swaps again; other levels do nothing.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class movecar : public sc::Component {
public:
  sc::Ref<sc::GameObject> Truck11, Truck12;    // level 1
  sc::Ref<sc::GameObject> Truck21, Truck22;    // level 2
  sc::Ref<sc::GameObject> Truck41, Truck42;    // level 4
  sc::Ref<sc::GameObject> Truck101, Truck102;  // level 10

  static void describe(sc::TypeBuilder<movecar>& t);

  void onStart() override;
  void onTriggerEnter(sc::Collider& other) override;

private:
  int currentlevel = 0;  // the stored "levelno", read on the first frame
};

}  // namespace game
