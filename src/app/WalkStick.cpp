#include "app/WalkStick.h"

#include <cmath>

namespace app {

glm::vec2 walkStick(glm::vec3 cameraForward, glm::vec2 want, bool keys) {
  const float len = glm::length(want);
  if (!(len > 1e-4f)) return glm::vec2(0.0f);
  glm::vec2 forward(0.0f, 1.0f);  // a camera looking straight down reads the stick as world +Z
  const glm::vec2 flat(cameraForward.x, cameraForward.z);
  if (glm::length(flat) > 1e-4f) forward = glm::normalize(flat);
  const glm::vec2 right(forward.y, -forward.x);
  const glm::vec2 w = want / len;
  glm::vec2 stick(glm::dot(w, right), glm::dot(w, forward));
  if (!keys) return stick;
  // The nearest of the eight key ways: the stick's angle to the closest 45 degrees.
  const float step = 3.14159265358979f / 4.0f;
  const float angle = std::round(std::atan2(stick.x, stick.y) / step) * step;
  return {std::round(std::sin(angle)), std::round(std::cos(angle))};
}

}  // namespace app
