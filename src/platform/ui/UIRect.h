#pragma once
// The rectangle of a UI element inside its parent's rectangle, in canvas units (the canvas is a
// 1920x1080 reference scaled to the window). Anchors are fractions of the parent (0,0 bottom left
// to 1,1 top right); with both anchors equal, size and position are absolute; with them apart,
// the element stretches and offsetMin/offsetMax inset it.
#include "platform/scene/Component.h"

namespace sc {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class UIRect : public Component {
public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 position{0.0f, 0.0f};  // of the pivot, relative to the anchor point
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 offsetMin{0.0f, 0.0f};  // used when the anchors stretch
  glm::vec2 offsetMax{0.0f, 0.0f};

  static void describe(TypeBuilder<UIRect>& t);

  // The rectangle in canvas units, walking up through parent UI rectangles.
  Rect canvasRect() const;
  // The same with the canvas itself spanning canvasSize units (a window whose shape differs
  // from the reference gives the canvas more width or height; anchors follow it).
  Rect canvasRect(glm::vec2 canvasSize) const;
  // This rectangle inside a parent rectangle: the anchor arithmetic of one level.
  Rect rectIn(const Rect& parent) const;
};

// The root of a UI tree: its rectangle is the whole reference resolution.
class Canvas : public Component {
public:
  glm::vec2 referenceSize{1920.0f, 1080.0f};
  int sortOrder = 0;
  // How the canvas follows a window of another shape: 0 keeps its width, 1 its height.
  float match = 0.5f;

  static void describe(TypeBuilder<Canvas>& t);
};

}  // namespace sc
