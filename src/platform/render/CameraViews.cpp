/*
 * Turns the world's cameras into pixel rectangles, sorted by depth, then drops those that a single
 * later clearing camera covers completely. Cameras of equal depth keep the order in which the
 * world lists them. An empty framebuffer gives no views.
 */
#include "platform/render/CameraViews.h"

#include "platform/render/Camera.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {

bool covers(glm::ivec4 outer, glm::ivec4 inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.z >= inner.x + inner.z &&
         outer.y + outer.w >= inner.y + inner.w;
}

}  // namespace

std::vector<CameraView> cameraViews(const World& world, glm::ivec2 fb) {
  std::vector<CameraView> views;
  if (fb.x <= 0 || fb.y <= 0) return views;
  std::vector<Camera*> cams = world.findComponents<Camera>();
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* cam : cams) {
    const glm::vec4 r = glm::clamp(cam->viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    const int x = int(std::lround(r.x * fb.x)), y = int(std::lround(r.y * fb.y));
    // Cut off at the framebuffer's edge: x 750 of 1000 with a normalised width of 0.5 leaves 250,
    // not 500.
    const int w = std::min(fb.x - x, int(std::lround(r.z * fb.x)));
    const int h = std::min(fb.y - y, int(std::lround(r.w * fb.y)));
    if (w > 0 && h > 0) views.push_back({cam, {x, y, w, h}});
  }
  std::vector<CameraView> shown;
  for (std::size_t i = 0; i < views.size(); ++i) {
    // Equal rectangles cover each other, so only later views are tested and the last one stays.
    // Depth-only cameras keep the colours beneath them and hide nothing.
    const bool hidden = std::any_of(
        views.begin() + std::ptrdiff_t(i) + 1, views.end(), [&](const CameraView& later) {
          return later.camera->clearMode != Camera::DepthOnly && covers(later.rect, views[i].rect);
        });
    if (!hidden) shown.push_back(views[i]);
  }
  return shown;
}

}  // namespace sc
