#pragma once
// Spins its object about one local axis: helicopter rotors, fans and the wheels of traffic cars.
// An X-axis rotor spins down while IsSlowing is set (a braking car sets it on its wheels) and
// back up while it is clear; Y and Z rotors keep their rate. The local rotation is replaced as a
// whole every frame, so a tilt the scene gave on another axis is gone after the first frame.
#include "platform/scene/Component.h"

namespace game {

class HeliFanRotation : public sc::Component {
public:
  // Scene files give the axis as its number. Any other number leaves the rotation alone.
  enum Axis : int { X = 0, Y = 1, Z = 2 };

  float Speed = 10000.0f;  // degrees per second
  bool IsSlowing = false;
  int HeliAxisToRotate = X;

  static void describe(sc::TypeBuilder<HeliFanRotation>& t);
  void onStart() override;
  void onUpdate() override;

  // The angle turned so far, in degrees; it is never wrapped.
  double angle() const { return rot; }

private:
  sc::Ref<sc::GameObject> Body;  // our own object, taken on the first frame
  // Kept in double so a rotor left spinning for hours still turns smoothly.
  double rot = 0.0;
};

}  // namespace game
