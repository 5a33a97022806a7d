/*
 * Turns a target by drag or idle spin and eases a camera pivot toward it. Each update moves the
 * pivot first, so it chases the rotation the target had before this frame's turn. The drag state
 * carries from frame to frame and decides between the two turns.
 */
#include "ambient/CameraRotationHandler.h"

#include "platform/input/Pointer.h"
#include "platform/scene/World.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

constexpr float kPixelsPerDegree = 5.0f;

}  // namespace

void CameraRotationHandler::describe(sc::TypeBuilder<CameraRotationHandler>& t) {
  t.field("cameraParentPivot", &CameraRotationHandler::cameraParentPivot);
  t.field("targetObject", &CameraRotationHandler::targetObject);
  t.field("cameraSpeed", &CameraRotationHandler::cameraSpeed);
  t.field("prevPos", &CameraRotationHandler::prevPos);
}

void CameraRotationHandler::onUpdate() {
  const float dt = static_cast<float>(sc::Time::deltaTime());
  sc::GameObject* target = targetObject.get();
  sc::GameObject* pivot = cameraParentPivot.get();
  if (pivot && target) {
    // At cameraSpeed 10 and a 0.02 s frame, k is 0.2, a fifth of the remaining angle; the clamp
    // stops a long frame from overshooting.
    const float k = glm::clamp(cameraSpeed * dt, 0.0f, 1.0f);
    sc::Transform& p = pivot->transform();
    p.setRotation(glm::slerp(p.rotation(), target->transform().rotation(), k));
  }

  const glm::vec2 at = sc::Pointer::position();
  const bool held = sc::Pointer::held();
  if (held && (sc::Pointer::pressed() || !dragging_)) {
    dragging_ = true;
    prevPos = {at.x, at.y, 0.0f};
    return;
  }
  // Updated before the target check, so a release is noticed even without a target.
  dragging_ = held;
  if (!target) return;
  if (held) {
    target->transform().rotate({0, 1, 0}, (at.x - prevPos.x) / kPixelsPerDegree, true);
    prevPos = {at.x, at.y, 0.0f};
  } else {
    target->transform().rotate({0, 1, 0}, cameraSpeed * dt, true);
  }
}

// A drag does not carry over a spell of being switched off.
void CameraRotationHandler::onDisable() { dragging_ = false; }

SC_REGISTER_COMPONENT(CameraRotationHandler)

}  // namespace game
