/*
 * Holds the process's one walking vector, already limited when written, so readers use it as it
 * is.
 */
#include "platform/motion/WalkInput.h"

#include <cmath>

namespace sc {
namespace {
glm::vec2 g_axes{0.0f};
}

glm::vec2 WalkInput::get() { return g_axes; }

void WalkInput::set(glm::vec2 axes) {
  if (!std::isfinite(axes.x) || !std::isfinite(axes.y)) axes = glm::vec2(0.0f);
  const float len = glm::length(axes);
  // Keeps the direction: (3, 4) becomes (0.6, 0.8).
  g_axes = len > 1.0f ? axes / len : axes;
}

void WalkInput::reset() { g_axes = glm::vec2(0.0f); }

}  // namespace sc
