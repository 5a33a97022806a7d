#pragma once
// From canvas units to window pixels. A canvas is laid out for its reference size (1920x1080)
// and scaled to the window halfway, in log terms, between matching its width and its height;
// the canvas then spans the whole window, so a wider window gives it more width. Pixels have
// their origin at the bottom-left corner, as GL and the pointer use them.
#include "platform/ui/UIRect.h"

#include <vector>

namespace sc {

class World;
class GameObject;
class Canvas;

struct CanvasFit {
  float scale = 1.0f;          // pixels per canvas unit
  glm::vec2 size{1920, 1080};  // the canvas, in canvas units
};

// One UI object of an active canvas, where it is on screen.
struct UiElement {
  GameObject* object = nullptr;
  Rect pixels;
  float scale = 1.0f;  // pixels per canvas unit of its canvas
};

class UiLayout {
public:
  // match: 0 keeps the reference width across the window, 1 the height.
  static CanvasFit fit(glm::vec2 screen, glm::vec2 reference, float match = 0.5f);
  static Rect toPixels(const Rect& canvasRect, const CanvasFit& fit);
  // Every object with a UI rectangle under an active canvas, in drawing order (back to front):
  // canvases by sort order, then each canvas's tree depth first. The canvas object itself comes
  // first and covers the window.
  static std::vector<UiElement> collect(const World& world, glm::vec2 screen);
};

}  // namespace sc
