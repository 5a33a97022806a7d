#pragma once
// The per-level rows of Parking's bays: what the boarding bay and the truck bay switch, in
// which order, and which object is each level's third bay. Rows are steps on Parking's own
// fields and operations, so one table says what each level does.
#include "platform/scene/Handle.h"

#include <span>

namespace sc {
class GameObject;
}

namespace game {

class Parking;

// One of Parking's object fields.
using ParkingObject = sc::Ref<sc::GameObject> Parking::*;

// One step of a row: switch one of Parking's objects on or off, or run one of its operations.
struct ParkingStep {
  enum class Kind { On, Off, Run };
  Kind kind = Kind::Run;
  ParkingObject object = nullptr;
  void (Parking::*op)() = nullptr;
};

class ParkingRows {
public:
  // The robot-and-truck levels: 1, 2, 4, 5, 6, 7, 9 and 10.
  static bool robotLevel(int level);
  // The level's boarding row ("park1") and truck-bay row ("park2"); empty in other levels.
  static std::span<const ParkingStep> boarding(int level);
  static std::span<const ParkingStep> truckBay(int level);
  // The third bay that Thirdpark replaces, or nullptr (level 6 and non-robot levels).
  static ParkingObject thirdBay(int level);
  // Runs the steps in order; a step on an empty reference is skipped.
  static void run(Parking& parking, std::span<const ParkingStep> steps);
};

}  // namespace game
