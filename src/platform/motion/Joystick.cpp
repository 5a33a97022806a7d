/*
 * Turns pointer positions into a stick vector and merges it with WalkInput. A press sets the
 * origin that later drags are measured from, and a release zeroes only the touch part. axes() does
 * the merging and applies the dead zone; the per-frame update calls it so that value stays current
 * even when nobody else asks.
 */
#include "platform/motion/Joystick.h"

#include "platform/motion/WalkInput.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {
bool usable(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
glm::vec2 clampLength(glm::vec2 v) {
  const float len = glm::length(v);
  return len > 1.0f ? v / len : v;
}
}  // namespace

void Joystick::describe(TypeBuilder<Joystick>& t) {
  t.field("radius", &Joystick::radius);
  t.field("deadZone", &Joystick::deadZone);
  t.field("value", &Joystick::value);
  t.field("held", &Joystick::held_);
  t.op("Show", &Joystick::Show);
  t.op("Hide", &Joystick::Hide);
  t.op("Reset", &Joystick::Reset);
}

void Joystick::press(glm::vec2 screen) {
  if (!isActiveAndEnabled() || !usable(screen)) return;
  held_ = true;
  origin_ = screen;
  touch_ = glm::vec2(0.0f);
}

void Joystick::drag(glm::vec2 screen) {
  if (!held_ || !usable(screen)) return;
  const float r = radius > 1.0f ? radius : 1.0f;
  const glm::vec2 d = (screen - origin_) / r;
  // Screen y grows downwards, so it is flipped: with radius 100, a drag 50 right and 50 up gives
  // (0.5, 0.5).
  touch_ = clampLength({d.x, -d.y});
}

void Joystick::release() {
  held_ = false;
  touch_ = glm::vec2(0.0f);
}

glm::vec2 Joystick::axes() {
  if (!isActiveAndEnabled()) return glm::vec2(0.0f);
  glm::vec2 v = clampLength(touch_ + WalkInput::get());
  const float len = glm::length(v);
  const float dz = std::clamp(deadZone, 0.0f, 0.95f);
  // Rescaled so the stick grows from 0 at the dead zone's edge instead of jumping: with dz 0.1, a
  // length of 0.55 gives 0.45 / 0.9 = 0.5. The first branch also keeps a zero length out of the
  // division.
  v = len <= dz ? glm::vec2(0.0f) : v / len * ((len - dz) / (1.0f - dz));
  value = v;
  return v;
}

void Joystick::Show() { gameObject().setActive(true); }
void Joystick::Hide() { gameObject().setActive(false); }
void Joystick::Reset() {
  release();
  value = glm::vec2(0.0f);
}

void Joystick::onUpdate() { axes(); }
void Joystick::onDisable() { Reset(); }

SC_REGISTER_COMPONENT(Joystick)

}  // namespace sc
