/*
 * Flattens the active UI trees into one list of pixel rectangles, back to front. collect() orders
 * the outermost canvases, fit() scales each to the screen, and walk() lists parents before
 * children, so later elements lie on top.
 */
#include "platform/ui/UiLayout.h"

#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

void walk(GameObject& o, const CanvasFit& fit, bool isRoot, std::vector<UiElement>& out) {
  // Returning here drops the whole subtree.
  if (!o.activeSelf()) return;
  if (isRoot)
    out.push_back({&o, {0, 0, fit.size.x * fit.scale, fit.size.y * fit.scale}, fit.scale});
  else if (const auto* r = o.getComponent<UIRect>())
    out.push_back({&o, UiLayout::toPixels(r->canvasRect(fit.size), fit), fit.scale});
  for (Transform* child : o.transform().children()) walk(child->gameObject(), fit, false, out);
}

// A nested canvas is reached by its outer one's walk; starting from it as well would list its
// elements twice.
bool underAnotherCanvas(const GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return true;
  return false;
}

}  // namespace

CanvasFit UiLayout::fit(glm::vec2 screen, glm::vec2 reference, float match) {
  CanvasFit f;
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return f;
  match = std::clamp(match, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  // Blends the two ratios as powers of two. A 3840x1080 screen on a 1920x1080 reference at match
  // 0.5 has logs 1 and 0, so scale is about 1.414 and size about 2715x764.
  f.scale = std::exp2(logW + (logH - logW) * match);
  f.size = screen / f.scale;
  return f;
}

Rect UiLayout::toPixels(const Rect& r, const CanvasFit& fit) {
  return {r.x * fit.scale, r.y * fit.scale, r.w * fit.scale, r.h * fit.scale};
}

std::vector<UiElement> UiLayout::collect(const World& world, glm::vec2 screen) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : world.findComponents<Canvas>())
    if (!underAnotherCanvas(c->gameObject())) canvases.push_back(c);
  // Stable, so canvases with equal sortOrder keep the order they were found in.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiElement> out;
  for (Canvas* c : canvases)
    walk(c->gameObject(), fit(screen, c->referenceSize, c->match), true, out);
  return out;
}

}  // namespace sc
