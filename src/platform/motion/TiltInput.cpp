#include "platform/motion/TiltInput.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {
bool g_available = false;
glm::vec3 g_reading{0.0f, 9.80665f, 0.0f};
}  // namespace

void TiltInput::set(glm::vec3 reading) {
  if (!std::isfinite(reading.x) || !std::isfinite(reading.y) || !std::isfinite(reading.z)) return;
  g_reading = reading;
  g_available = true;
}

void TiltInput::clear() {
  g_available = false;
  g_reading = {0.0f, 9.80665f, 0.0f};
}

bool TiltInput::available() { return g_available; }

glm::vec3 TiltInput::reading() { return g_reading; }

float TiltInput::steer() { return g_available ? steerFor(g_reading) : 0.0f; }

float TiltInput::steerFor(glm::vec3 r) {
  // Within the screen's plane, "up" turns away from the screen's top as the device turns
  // clockwise; below a quarter of gravity in that plane the angle is noise.
  const float inPlane = std::hypot(r.x, r.y);
  if (!(inPlane > 0.25f * 9.80665f)) return 0.0f;
  const float degrees = glm::degrees(std::atan2(-r.x, r.y));
  const float m = std::fabs(degrees);
  if (m <= kDeadZoneDegrees) return 0.0f;
  const float v = (m - kDeadZoneDegrees) / (kFullLockDegrees - kDeadZoneDegrees);
  return std::copysign(std::min(v, 1.0f), degrees);
}

}  // namespace sc
