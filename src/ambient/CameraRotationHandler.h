#pragma once
// An orbit camera. targetObject turns slowly about its own up axis by itself (cameraSpeed
// degrees per second of game time); dragging the primary pointer across the screen turns it
// instead, one degree per 5 pixels of horizontal movement per frame, whatever the time scale.
// The pivot that carries the camera follows the target's world rotation each frame by a
// spherical interpolation of cameraSpeed x frame time, clamped to 0..1.
//
// A drag begins on the first frame this component sees the button held, whether it saw the
// press or not (it may have been enabled while a finger was already down): that frame only
// takes the pointer position, so the camera never jumps by the distance from a stale one.
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>

namespace game {

class CameraRotationHandler : public sc::Component {
public:
  sc::Ref<sc::GameObject> cameraParentPivot;
  sc::Ref<sc::GameObject> targetObject;
  float cameraSpeed = 0.0f;  // idle turn in degrees per second, and the follow rate

  static void describe(sc::TypeBuilder<CameraRotationHandler>& t);
  void onUpdate() override;
  void onDisable() override;

private:
  glm::vec3 prevPos{0.0f};  // pointer position at the last drag step, in pixels
  bool dragging_ = false;
};

}  // namespace game
