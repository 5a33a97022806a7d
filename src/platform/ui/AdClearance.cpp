#include "platform/ui/AdClearance.h"

#include "platform/scene/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/ui/UIRect.h"

namespace sc {

void AdClearance::describe(TypeBuilder<AdClearance>& t) { t.field("shift", &AdClearance::shift); }

// Late, so an MREC shown by whatever opened the panel this frame is already on screen.
void AdClearance::onLateUpdate() {
  const float want = AdService::current().viewOnScreen(AdFormat::MRec) ? 0.0f : -shift;
  if (want == applied_) return;
  for (Transform* child : gameObject().transform().children()) {
    UIRect* r = child->gameObject().getComponent<UIRect>();
    if (r && r->anchorMin == r->anchorMax) r->position.x += want - applied_;
  }
  applied_ = want;
}

SC_REGISTER_COMPONENT(AdClearance)

}  // namespace sc
