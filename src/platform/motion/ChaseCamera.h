#pragma once
// The chase camera of a vehicle: the camera object follows a point behind and above the target
// (its offset in the target's heading, caught up with a lag) and looks at the target. The view
// is kept clear of the city: a sphere swept from above the target's roof to that point stops at
// any static wall in the way, and the camera stands there instead, still looking the way it
// would have from the wanted point. It pulls in at once (the near plane never reaches into the
// wall) and eases back out when the way is clear. Thin props
// (lamp posts, signs, trees: Collider::thin) never pull it in; those standing between it and the
// target, or right at the lens, fade out until they no longer do.
//
// The camera's children (a map camera riding on it) keep to the place the camera would have had
// unpulled, so a pull moves only the chase view. That assumes the camera object is unscaled.
//
// One instance per vehicle; it keeps the lag, the pull, the faded props and the children's
// rest poses from frame to frame. Distances in metres, rates per second.
#include "platform/scene/Handle.h"

#include <glm/glm.hpp>

#include <vector>

namespace sc {

class GameObject;
class MeshRenderer;
class Rigidbody;
class Transform;

class ChaseCamera {
public:
  struct Setup {
    glm::vec3 offset{0.0f, 3.2f, -7.5f};  // wanted point in the target's heading
    float lag = 4.0f;                     // how fast the wanted point is caught up, per second
    const Rigidbody* body = nullptr;      // the target's own body, which sweeps look through
  };

  static constexpr float kLookHeight = 1.2f;   // the camera looks at this height over the target
  static constexpr float kOverRoof = 0.6f;     // the sweep starts this far above the roof
  static constexpr float kRadius = 0.5f;       // kept from walls; the near plane reaches ~0.35
  static constexpr float kEaseOut = 2.5f;      // back out once clear, share per second
  static constexpr float kFadeSpeed = 6.0f;    // fade steps per second (0 to 1 in 1/6 s)
  static constexpr float kSightMargin = 0.3f;  // a prop this near a sight line covers the target
  static constexpr float kLensReach = 1.5f;    // a prop this near the camera fills the view

  ChaseCamera();
  ~ChaseCamera();
  ChaseCamera(const ChaseCamera&) = delete;
  ChaseCamera& operator=(const ChaseCamera&) = delete;

  // Places the camera for this frame after the target's pose; dt is the frame time. The first
  // call, and any after the target jumped more than 50 m from the lagged point (a scene placing
  // it), put the camera straight at the wanted point.
  void follow(Transform& camera, const GameObject& target, const Setup& setup, float dt);
  // The next follow() puts the camera straight at the wanted point (the target was moved).
  void jumpNext() { placed_ = false; }
  // Gives every faded prop its look back and the camera's children their rest poses; the next
  // follow() starts afresh. For when the vehicle stops driving its camera.
  void release();

  // How far the camera stands in front of the (lagged) wanted point, in metres.
  float pull() const { return pull_; }
  // Where the camera would stand with nothing in the way.
  glm::vec3 unpulled() const { return rig_; }

private:
  struct Faded {
    Ref<MeshRenderer> renderer;
    bool covering = false;  // fading out this frame, else back in
  };
  void placeChildren(Transform& camera, glm::vec3 shift);
  void fadeProps(glm::vec3 eye, const GameObject& target, glm::vec3 look, float dt);

  bool placed_ = false;
  glm::vec3 rig_{0.0f};  // the lagged wanted point
  float pull_ = 0.0f;
  Ref<GameObject> camera_;  // whose children carry shift_
  glm::vec3 shift_{0.0f};   // added to the children's local positions: from the eye to rig_
  std::vector<Faded> faded_;
};

}  // namespace sc
