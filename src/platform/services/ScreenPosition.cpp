/*
 * Turns a position into x and y fractions of 0, 0.5 or 1, with y growing upwards, so TopLeft gives
 * (0, 1).
 */
#include "platform/services/ScreenPosition.h"

namespace sc {

glm::vec2 anchorOf(ScreenPosition p) {
  switch (p) {
    case ScreenPosition::TopLeft: return {0.0f, 1.0f};
    case ScreenPosition::TopCentre: return {0.5f, 1.0f};
    case ScreenPosition::TopRight: return {1.0f, 1.0f};
    case ScreenPosition::MiddleLeft: return {0.0f, 0.5f};
    case ScreenPosition::MiddleCentre: return {0.5f, 0.5f};
    case ScreenPosition::MiddleRight: return {1.0f, 0.5f};
    case ScreenPosition::BottomLeft: return {0.0f, 0.0f};
    case ScreenPosition::BottomCentre: return {0.5f, 0.0f};
    case ScreenPosition::BottomRight: return {1.0f, 0.0f};
  }
  // Reached only by a value outside the enum, which falls back to the centre.
  return {0.5f, 0.5f};
}

}  // namespace sc
