#pragma once
// Where on the screen an ad box or a toast sits: the nine anchor points of the canvas.
#include <glm/vec2.hpp>

namespace sc {

enum class ScreenPosition {
  TopLeft,
  TopCentre,
  TopRight,
  MiddleLeft,
  MiddleCentre,
  MiddleRight,
  BottomLeft,
  BottomCentre,
  BottomRight,
};

// The anchor (and pivot) of a position as fractions of the canvas, (0,0) bottom left.
glm::vec2 anchorOf(ScreenPosition p);

}  // namespace sc
