/*
 * Each fixed step turns the stick into a walk vector, faces the object along it, adds the fall and
 * hands the sum to move(). That splits it into a lift, a level slide and a drop, each made of
 * capsule sweeps in slide(), with walkable() deciding whether the surface below counts as ground.
 * The grounded flag ties the steps together: the value one move leaves behind decides whether the
 * next may climb kerbs and whether the fall speed builds up.
 */
#include "platform/motion/CharacterController.h"

#include "platform/motion/Joystick.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {
constexpr float kSkin = 0.02f;  // kept between the capsule and what it touches
}

void CharacterController::describe(TypeBuilder<CharacterController>& t) {
  t.field("joystick", &CharacterController::joystick);
  t.field("camera", &CharacterController::camera);
  t.field("speed", &CharacterController::speed);
  t.field("turnSpeed", &CharacterController::turnSpeed);
  t.field("gravity", &CharacterController::gravity);
  t.field("radius", &CharacterController::radius);
  t.field("height", &CharacterController::height);
  t.field("stepOffset", &CharacterController::stepOffset);
  t.field("maxSlope", &CharacterController::maxSlope);
  t.field("grounded", &CharacterController::grounded);
  t.field("velocity", &CharacterController::velocity);
  t.field("fallSpeed", &CharacterController::fallSpeed_);
  t.op("Reset", &CharacterController::Reset);
}

void CharacterController::onLoad() {
  // A Rigidbody that is already there is kept as it is, kinematic or not.
  if (!gameObject().getComponent<Rigidbody>())
    gameObject().addComponent<Rigidbody>().isKinematic = true;
}

void CharacterController::Reset() {
  fallSpeed_ = 0.0f;
  velocity = glm::vec3(0.0f);
}

// Sweeps the capsule along delta and, on a hit, turns what is left of the motion along the surface
// and tries again. One pass per surface, so a corner needs several; anything left after four is
// dropped.
glm::vec3 CharacterController::slide(glm::vec3 from, glm::vec3 delta, bool flat) {
  PhysicsWorld* physics = world().findSystem<PhysicsWorld>();
  if (!physics) return from + delta;
  QueryOptions q;
  q.ignore = gameObject().getComponent<Rigidbody>();
  const float r = std::max(radius, 0.01f);
  // A capsule cannot be shorter than its two round ends: radius 0.35 needs a height of at least
  // 0.7.
  const float h = std::max(height, 2.0f * r);
  const glm::vec3 lift(0, h * 0.5f, 0);
  glm::vec3 at = from;
  for (int i = 0; i < 4; ++i) {
    const float len = glm::length(delta);
    if (len < 1e-5f) break;
    const glm::vec3 dir = delta / len;
    RaycastHit hit;
    if (!physics->sweepCapsule(at + lift, dir, len + kSkin, r, h, hit, q)) {
      at += delta;
      break;
    }
    // The sweep looks kSkin further than the motion, so travel never exceeds len. With len 0.05
    // and a hit at 0.04, it moves 0.02 and has 0.03 left to slide.
    const float travel = std::max(hit.distance - kSkin, 0.0f);
    at += dir * travel;
    glm::vec3 n = hit.normal;
    if (flat) n.y = 0.0f;  // walls stop us sideways only; the ground is handled on its own
    if (glm::length(n) < 1e-4f) break;
    n = glm::normalize(n);
    const glm::vec3 rest = dir * (len - travel);
    delta = rest - n * glm::dot(rest, n);
    if (flat) delta.y = 0.0f;
  }
  return at;
}

// A capsule resting on an edge (a kerb) touches it with a tilted normal; what counts is the
// slope of the surface right under that point.
bool CharacterController::walkable(PhysicsWorld& physics, const RaycastHit& hit,
                                   const QueryOptions& q) const {
  const float flattest = std::cos(glm::radians(maxSlope));
  if (hit.normal.y >= flattest) return true;
  glm::vec3 inward(-hit.normal.x, 0, -hit.normal.z);
  if (glm::length(inward) < 1e-4f) return false;
  inward = glm::normalize(inward) * 0.02f;
  RaycastHit under;
  // The ray starts 0.05 above the contact, 0.02 in past the edge, and reaches 0.05 below it.
  return physics.raycast(hit.point + inward + glm::vec3(0, 0.05f, 0), {0, -1, 0}, 0.1f, under, q) &&
         under.normal.y >= flattest;
}

float CharacterController::move(glm::vec3 delta) {
  const glm::vec3 start = transform().position();
  // Read before grounded is cleared below; in the air there is no step up.
  const float step = grounded ? std::max(stepOffset, 0.0f) : 0.0f;
  // Up by a step, across, then down again: low kerbs are climbed, walls are slid along.
  glm::vec3 at = step > 0 ? slide(start, {0, step, 0}, false) : start;
  const float raised = at.y - start.y;
  at = slide(at, {delta.x, 0, delta.z}, true);
  // Going down, a grounded walker reaches one step further, so it follows kerbs and slopes.
  const float fall = raised + std::max(-delta.y, 0.0f);
  // With the default step on level ground: raised 0.3, so reach is 0.3 + 0.3 + 0.02 = 0.62.
  const float reach = fall + step + kSkin;
  grounded = false;
  RaycastHit ground;
  PhysicsWorld* physics = world().findSystem<PhysicsWorld>();
  QueryOptions q;
  q.ignore = gameObject().getComponent<Rigidbody>();
  const float r = std::max(radius, 0.01f);
  const float h = std::max(height, 2.0f * r);
  if (physics &&
      physics->sweepCapsule(at + glm::vec3(0, h * 0.5f, 0), {0, -1, 0}, reach, r, h, ground, q) &&
      walkable(*physics, ground, q)) {
    at.y -= std::max(ground.distance - kSkin, 0.0f);
    grounded = true;
  } else if (fall > 0) {
    // Only the lift and the real fall are undone here, not the extra step of reach, so walking off
    // a ledge does not snap downwards.
    at = slide(at, {0, -fall, 0}, false);  // steep ground slides the walker down it
  }
  // Comes last, since the ground snap above would take an earlier rise back.
  if (delta.y > 0) at = slide(at, {0, delta.y, 0}, false);
  transform().setPosition(at);
  return glm::length(at - start);
}

void CharacterController::onFixedUpdate() {
  const float dt = static_cast<float>(world().clock().fixedDeltaTime());
  Joystick* stick = joystick.get();
  if (!stick) stick = world().findComponent<Joystick>();
  const glm::vec2 in = stick ? stick->axes() : glm::vec2(0.0f);
  glm::vec3 forward(0, 0, 1);
  if (GameObject* cam = camera.get()) {
    const glm::vec3 f = cam->transform().forward();
    if (glm::length(glm::vec2(f.x, f.z)) > 1e-4f) forward = glm::normalize(glm::vec3(f.x, 0, f.z));
  }
  const glm::vec3 right(forward.z, 0, -forward.x);
  const glm::vec3 walk = (right * in.x + forward * in.y) * std::max(speed, 0.0f);

  if (glm::length(walk) > 1e-3f && turnSpeed > 0) {
    const glm::vec3 f = transform().forward();
    const float current = std::atan2(f.x, f.z);
    const float wanted = std::atan2(walk.x, walk.z);
    // Wrapped to the short way round: from 170 to -170 degrees gives 20, not -340.
    const float diff = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float most = glm::radians(turnSpeed) * dt;
    transform().setRotation(
        glm::angleAxis(current + std::clamp(diff, -most, most), glm::vec3(0, 1, 0)));
  }
  fallSpeed_ = grounded ? 0.0f : fallSpeed_ + std::max(gravity, 0.0f) * dt;
  const glm::vec3 before = transform().position();
  move(walk * dt + glm::vec3(0, -fallSpeed_ * dt, 0));
  // Taken from the positions, so a walker held by a wall shows its real speed, not the wanted one.
  velocity = (transform().position() - before) / dt;
  if (grounded) fallSpeed_ = 0.0f;
}

SC_REGISTER_COMPONENT(CharacterController)

}  // namespace sc
