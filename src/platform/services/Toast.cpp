#include "platform/services/Toast.h"

#include "platform/scene/World.h"
#include "platform/services/ToastView.h"
#include "platform/services/UiBuild.h"
#include "platform/ui/Widgets.h"

#include <algorithm>

namespace sc {
namespace {

std::unique_ptr<Toast>& slot() {
  // The handle table is made first so that it outlives the service, which holds handles.
  (void)HandleTable::liveCount();
  static std::unique_ptr<Toast> s;
  return s;
}

constexpr int kSortOrder = 1100;  // above the ads
constexpr float kFontSize = 40;
constexpr float kMargin = 60;  // from the screen's edge, for positions at an edge

}  // namespace

Toast& Toast::current() {
  if (!slot()) slot() = std::make_unique<Toast>();
  return *slot();
}

std::unique_ptr<Toast> Toast::install(std::unique_ptr<Toast> toast) {
  std::unique_ptr<Toast> previous = std::move(slot());
  slot() = std::move(toast);
  return previous;
}

Toast::~Toast() {
  if (GameObject* o = object_.get()) o->world().destroy(*o);
}

void Toast::show(std::string text, double seconds, Color color, ScreenPosition position) {
  texts_.push_back(text);
  World* world = World::currentOrNull();
  if (!world) return;
  if (GameObject* old = object_.get()) {
    old->setActive(false);
    world->destroy(*old);
  }

  GameObject& root = ui::overlayCanvas(*world, "Toast", kSortOrder);
  root.addComponent<ToastView>().hideAt = world->clock().realTime() + std::max(0.0, seconds);
  const glm::vec2 anchor = anchorOf(position);
  // Inset from the edges it is anchored to, centred otherwise.
  const glm::vec2 offset{(0.5f - anchor.x) * 2 * kMargin, (0.5f - anchor.y) * 2 * kMargin};
  const float width = std::min(1800.0f, 120 + kFontSize * 0.55f * static_cast<float>(text.size()));
  GameObject& box = ui::box(root, "ToastBox", anchor, {width, 100}, color, offset);
  box.getComponent<Image>()->shape = "rounded";
  // A toast only informs: taps go through it to whatever is beneath.
  box.getComponent<Image>()->raycastTarget = false;
  const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
  const Color ink = luminance < 0.5f ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
  ui::label(box, "ToastText", std::move(text), kFontSize, ink);
  object_ = &root;
}

}  // namespace sc
