/*
 * Adds a third of the frame time to a running offset and hands the total to the renderer.
 */
#include "ambient/WaterAnim.h"

#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

namespace game {

void WaterAnim::describe(sc::TypeBuilder<WaterAnim>& t) {
  t.field("thisRenderer", &WaterAnim::thisRenderer);
  t.field("increment", &WaterAnim::increment);
}

void WaterAnim::onUpdate() {
  // A frame of 0.03 s adds 0.01. The offset advances even without a renderer, so one assigned
  // later starts from the accumulated value.
  increment.x += static_cast<float>(sc::Time::deltaTime()) / 3.0f;
  if (sc::MeshRenderer* r = thisRenderer.get()) {
    r->setTextureOffset("_MainTex", increment);
  } else if (!warned_) {
    warned_ = true;
    sc::log("WaterAnim: " + gameObject().name() + " has no renderer to scroll");
  }
}

SC_REGISTER_COMPONENT(WaterAnim)

}  // namespace game
