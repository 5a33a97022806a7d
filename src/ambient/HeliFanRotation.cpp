#include "ambient/HeliFanRotation.h"

#include "platform/scene/World.h"

#include <cmath>

namespace game {
namespace {

constexpr float kFullRate = 10000.0f;   // degrees per second an X rotor spins back up to
constexpr float kSpinChange = 5000.0f;  // degrees per second per second, down or up

}  // namespace

void HeliFanRotation::describe(sc::TypeBuilder<HeliFanRotation>& t) {
  t.field("Body", &HeliFanRotation::Body);
  t.field("Speed", &HeliFanRotation::Speed);
  t.field("rot", &HeliFanRotation::rot);
  t.field("IsSlowing", &HeliFanRotation::IsSlowing);
  t.field("HeliAxisToRotate", &HeliFanRotation::HeliAxisToRotate);
}

void HeliFanRotation::onStart() { Body = &gameObject(); }

void HeliFanRotation::onUpdate() {
  const float dt = static_cast<float>(sc::Time::deltaTime());
  // The angle moves by the rate this frame started with; the rate changes after.
  rot += sc::Time::deltaTime() * Speed;
  sc::GameObject* body = Body.get();
  if (!body) return;
  // Only the angle's place on the circle matters to the pose; rot itself keeps growing.
  const float a = static_cast<float>(std::fmod(rot, 360.0));
  switch (HeliAxisToRotate) {
    case X:
      if (IsSlowing && Speed >= 0.0f)
        Speed += dt * -kSpinChange;
      else if (!IsSlowing && Speed <= kFullRate)
        Speed += dt * kSpinChange;
      body->transform().setLocalEulerAngles({a, 0.0f, 0.0f});
      break;
    case Y: body->transform().setLocalEulerAngles({0.0f, a, 0.0f}); break;
    case Z: body->transform().setLocalEulerAngles({0.0f, 0.0f, a}); break;
    default: break;
  }
}

SC_REGISTER_COMPONENT(HeliFanRotation)

}  // namespace game
