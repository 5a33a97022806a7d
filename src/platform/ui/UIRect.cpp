/*
 * Resolves a rectangle from the top down by recursion: canvasRect() finds the nearest UIRect
 * above, computes that one first, and rectIn() then places this one inside it. The climb ends at a
 * Canvas, whose rectangle starts at 0, 0.
 */
#include "platform/ui/UIRect.h"

namespace sc {

void UIRect::describe(TypeBuilder<UIRect>& t) {
  t.field("anchorMin", &UIRect::anchorMin)
      .field("anchorMax", &UIRect::anchorMax)
      .field("pivot", &UIRect::pivot)
      .field("position", &UIRect::position)
      .field("size", &UIRect::size)
      .field("offsetMin", &UIRect::offsetMin)
      .field("offsetMax", &UIRect::offsetMax);
}

Rect UIRect::canvasRect() const {
  // Used when no Canvas stands above the object.
  glm::vec2 size{1920.0f, 1080.0f};
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>()) {
      size = c->referenceSize;
      break;
    }
  return canvasRect(size);
}

Rect UIRect::canvasRect(glm::vec2 canvasSize) const {
  Rect parent{0, 0, canvasSize.x, canvasSize.y};
  // The canvas is the root even when its object also carries a UI rectangle.
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (p->getComponent<Canvas>()) break;
    // Parents without a UIRect are passed over, so they do not affect the layout.
    if (auto* r = p->getComponent<UIRect>()) {
      parent = r->canvasRect(canvasSize);
      break;
    }
  }
  return rectIn(parent);
}

Rect UIRect::rectIn(const Rect& parent) const {
  const float ax0 = parent.x + parent.w * anchorMin.x, ay0 = parent.y + parent.h * anchorMin.y;
  const float ax1 = parent.x + parent.w * anchorMax.x, ay1 = parent.y + parent.h * anchorMax.y;
  Rect r;
  // Both axes are compared together: anchors that differ on one axis alone stretch both, and size,
  // position and pivot are then ignored.
  if (anchorMin == anchorMax) {
    r.w = size.x;
    r.h = size.y;
    r.x = ax0 + position.x - pivot.x * size.x;
    r.y = ay0 + position.y - pivot.y * size.y;
  } else {
    r.x = ax0 + offsetMin.x;
    r.y = ay0 + offsetMin.y;
    // Insetting the far edge takes a negative offsetMax: across a 1920 wide parent, offsets 10 and
    // -10 give x 10 and w 1900.
    r.w = (ax1 + offsetMax.x) - r.x;
    r.h = (ay1 + offsetMax.y) - r.y;
  }
  return r;
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
  t.field("referenceSize", &Canvas::referenceSize)
      .field("sortOrder", &Canvas::sortOrder)
      .field("match", &Canvas::match);
}

SC_REGISTER_COMPONENT(UIRect)
SC_REGISTER_COMPONENT(Canvas)

}  // namespace sc
