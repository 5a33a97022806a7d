#include "platform/motion/VehicleController.h"

#include "platform/audio/AudioSource.h"
#include "platform/input/Bindings.h"
#include "platform/motion/ChaseCamera.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/TiltInput.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace sc {
namespace {

constexpr float kGravity = 9.81f;

float usableMass(float m) { return std::isfinite(m) && m > 0.0f ? m : 1.0f; }

// Four wheels tucked under the corners of the body's box, front pair first.
std::vector<WheelSetup> wheelsUnder(const BoxCollider& box, float radius) {
  const glm::vec3 c = box.center, h = glm::abs(box.size) * 0.5f;
  const float x = std::max(h.x - radius * 0.35f, 0.1f);
  const float z = std::max(h.z - radius * 1.6f, 0.1f);
  const float y = c.y - h.y + radius * 0.75f;
  return {{{c.x - x, y, c.z + z}, true},
          {{c.x + x, y, c.z + z}, true},
          {{c.x - x, y, c.z - z}, false},
          {{c.x + x, y, c.z - z}, false}};
}

float yawOf(glm::vec3 forward) { return std::atan2(forward.x, forward.z); }

}  // namespace

VehicleController::VehicleController() : chase_(std::make_unique<ChaseCamera>()) {}
VehicleController::~VehicleController() = default;

void VehicleController::describe(TypeBuilder<VehicleController>& t) {
  t.field("topSpeed", &VehicleController::topSpeed);
  t.field("reverseSpeed", &VehicleController::reverseSpeed);
  t.field("acceleration", &VehicleController::acceleration);
  t.field("brakeDeceleration", &VehicleController::brakeDeceleration);
  t.field("coastDeceleration", &VehicleController::coastDeceleration);
  t.field("maxSteerAngle", &VehicleController::maxSteerAngle);
  t.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
  t.field("maxCornering", &VehicleController::maxCornering);
  t.field("steerSpeed", &VehicleController::steerSpeed);
  t.field("steerReturn", &VehicleController::steerReturn);
  t.field("yawDamping", &VehicleController::yawDamping);
  t.field("downforce", &VehicleController::downforce);
  t.field("wheelRadius", &VehicleController::wheelRadius);
  t.field("suspensionRest", &VehicleController::suspensionRest);
  t.field("suspensionStiffness", &VehicleController::suspensionStiffness);
  t.field("grip", &VehicleController::grip);
  t.field("wheelPositions", &VehicleController::wheelPositions);
  t.field("wheelObjects", &VehicleController::wheelObjects);
  t.field("camera", &VehicleController::camera);
  t.field("cameraOffset", &VehicleController::cameraOffset);
  t.field("cameraLag", &VehicleController::cameraLag);
  t.field("canvas", &VehicleController::canvas);
  t.field("buttonControls", &VehicleController::buttonControls);
  t.field("wheelControls", &VehicleController::wheelControls);
  t.field("soundContainer", &VehicleController::soundContainer);
  t.field("engineSound", &VehicleController::engineSound);
  t.field("speed", &VehicleController::speed);
  t.field("steering", &VehicleController::steering);
  t.field("enginePitch", &VehicleController::enginePitch);
  t.op("Recover", &VehicleController::Recover);
  t.op("ResetToRoad", &VehicleController::ResetToRoad);
}

void VehicleController::onLoad() {
  // The game finds the engine and effect sounds by this name, so there always is one.
  if (soundContainer) return;
  if (Transform* own = transform().find("All Audio Sources"))
    soundContainer = &own->gameObject();
  else
    soundContainer = &world().createObject("All Audio Sources", &gameObject());
}

bool VehicleController::ready() {
  Rigidbody* rb = getComponent<Rigidbody>();
  if (!vehicle_) {
    VehicleSetup s;
    s.wheelRadius = std::max(wheelRadius, 0.05f);
    s.suspensionRest = std::max(suspensionRest, 0.02f);
    s.stiffness = std::max(suspensionStiffness, 1.0f);
    // Damping as a share of critical, so a softer spring stays just as settled.
    s.compression = 0.6f * std::sqrt(s.stiffness);
    s.relaxation = 0.85f * std::sqrt(s.stiffness);
    s.grip = std::max(grip, 0.0f);
    for (std::size_t i = 0; i < wheelPositions.size(); ++i)
      s.wheels.push_back({wheelPositions[i], i < 2});
    if (s.wheels.empty())
      if (const BoxCollider* box = getComponent<BoxCollider>())
        s.wheels = wheelsUnder(*box, s.wheelRadius);
    if (!rb || s.wheels.empty()) {
      if (!warned_)
        log("VehicleController: \"" + gameObject().name() + "\" needs a Rigidbody and " +
            "wheelPositions or a BoxCollider");
      warned_ = true;
      return false;
    }
    float front = -1e9f, rear = 1e9f;
    for (const WheelSetup& w : s.wheels) {
      front = std::max(front, w.position.z);
      rear = std::min(rear, w.position.z);
    }
    wheelbase_ = std::max(front - rear, 1.0f);
    vehicle_ = std::make_unique<RaycastVehicle>(std::move(s));
  }
  return rb && vehicle_->bind(*rb);
}

// The most the front wheels turn at this speed: the share of top speed narrows it, and so does
// the grip: past maxCornering of sideways pull the tyres would only slide, and a slide is what
// makes a keyboard tap swing the car about.
float VehicleController::steerLimit(float v, float share) const {
  const float bySpeed = glm::mix(maxSteerAngle, highSpeedSteerAngle, share);
  if (maxCornering <= 0.0f || std::abs(v) < 1.0f) return bySpeed;
  const float byGrip = glm::degrees(std::atan(wheelbase_ * maxCornering / (v * v)));
  return std::min(bySpeed, byGrip);
}

void VehicleController::onFixedUpdate() {
  if (!ready()) return;
  Rigidbody& rb = *getComponent<Rigidbody>();
  const float dt = static_cast<float>(world().clock().fixedDeltaTime());
  const float mass = usableMass(rb.mass);
  const DriveState in = DriveInput::get();
  const float v = vehicle_->forwardSpeed();
  const float top = std::max(topSpeed, 1.0f) / 3.6f;
  const float back = std::max(reverseSpeed, 0.0f) / 3.6f;
  const float share = std::clamp(std::abs(v) / top, 0.0f, 1.0f);

  // Keys and buttons are all or nothing, so the wheel turns in at steerSpeed (slower at speed)
  // and comes back to the centre at steerReturn; the on-screen wheel and tilt are already
  // smooth and are followed closely. Tilt with no accelerometer is the keys or a stick standing
  // in for the buttons, and steers like them.
  const SteeringMode mode = SteeringSettings::mode();
  if (mode == SteeringMode::Buttons || (mode == SteeringMode::Tilt && !TiltInput::available())) {
    const bool easing = std::abs(in.steer) < std::abs(steerState_) || in.steer * steerState_ < 0;
    const float rate =
        easing ? std::max(steerReturn, 0.1f) : std::max(steerSpeed, 0.1f) * (1.0f - 0.5f * share);
    steerState_ += std::clamp(in.steer - steerState_, -rate * dt, rate * dt);
  } else {
    steerState_ += (in.steer - steerState_) * std::min(1.0f, 12.0f * dt);
  }
  const float angle = steerLimit(v, share) * steerState_;

  float force = 0.0f;
  float decel = 0.0f;  // brakes, as a deceleration
  float coast = 0.0f;  // rolling and engine drag, as a deceleration against the motion
  // The engine pulls less near top speed, as a real one does.
  const float pull = acceleration * mass * (1.0f - 0.4f * share * share);
  if (in.throttle > 0.01f) {
    if (v < -0.5f)
      decel = in.throttle * brakeDeceleration;  // rolling backwards: brake first
    else if (v < top)
      force = in.throttle * pull;
  } else if (in.throttle < -0.01f) {
    if (v > 0.5f)
      decel = -in.throttle * brakeDeceleration;
    else if (v > -back)
      force = in.throttle * pull * 0.6f;
  } else {
    coast = coastDeceleration;
  }
  decel = std::max(decel, in.brake * brakeDeceleration);
  // Slow and with no throttle the brakes hold it, so it does not creep or roll down a kerb.
  if (std::abs(v) < 0.3f && std::abs(in.throttle) <= 0.01f) {
    decel = std::max(decel, brakeDeceleration);
    coast = 0.0f;
  }

  const int n = vehicle_->wheelCount();
  for (int i = 0; i < n; ++i) {
    vehicle_->setEngineForce(i, force / n);
    vehicle_->setBrake(i, mass * std::max(decel, 0.0f) * dt / n);
    vehicle_->setSteering(i, i < 2 ? glm::radians(angle) : 0.0f);
  }
  const bool grounded = wheelsOnGround();
  if (grounded && coast > 0.0f && decel <= 0.0f) {
    // A force, not the brakes' impulse, so it is the same on every surface and at every speed.
    const float slow = std::min(coast, std::abs(v) / dt);
    rb.addForce(transform().forward() * (v > 0.0f ? -slow : slow) * mass);
  }
  if (grounded && yawDamping > 0.0f) {
    // The car turns as its front wheels point and no more: a spin beyond that (a weave after a
    // tap, a twitch off a kerb) dies out instead of swinging back and forth.
    const glm::vec3 up = transform().up();
    const float spin = glm::dot(rb.angularVelocity, up);
    const float wanted = v * std::tan(glm::radians(angle)) / wheelbase_;
    rb.addTorque(up * (-(spin - wanted) * std::min(yawDamping, 1.0f / dt)),
                 ForceMode::Acceleration);
  }
  if (downforce > 0.0f)
    rb.addForce(-transform().up() * (downforce * mass * kGravity * share * share));
  speed = v * 3.6f;
  steering = steerState_;
  enginePitch = 0.8f + 1.2f * share;
}

void VehicleController::holdStill() {
  if (!vehicle_ || !vehicle_->bound()) return;
  const Rigidbody* rb = getComponent<Rigidbody>();
  const float mass = usableMass(rb ? rb->mass : 1.0f);
  const float dt = static_cast<float>(world().clock().fixedDeltaTime());
  const int n = vehicle_->wheelCount();
  for (int i = 0; i < n; ++i) {
    vehicle_->setEngineForce(i, 0.0f);
    vehicle_->setBrake(i, mass * brakeDeceleration * dt / n);
    vehicle_->setSteering(i, 0.0f);
  }
}

void VehicleController::onDisable() {
  chase_->release();
  holdStill();
  steerState_ = 0.0f;
  steering = 0.0f;
}

AudioSource* VehicleController::engine() {
  if (AudioSource* s = engineSound.get()) return s;
  GameObject* box = soundContainer.get();
  if (!box) return nullptr;
  for (AudioSource* s : box->getComponentsInChildren<AudioSource>(true)) {
    std::string name = s->clip.name;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (name.find("engine") != std::string::npos) {
      engineSound = s;
      return s;
    }
  }
  return nullptr;
}

void VehicleController::onUpdate() {
  if (Bindings::pressed(Action::Reset) || DriveInput::resetRequested()) ResetToRoad();
  if (AudioSource* s = engine()) s->pitch = enginePitch;
  // These two belong to this controller alone, so they simply follow the setting.
  const SteeringMode mode = SteeringSettings::mode();
  if (GameObject* b = buttonControls.get(); b && b->activeSelf() != (mode == SteeringMode::Buttons))
    b->setActive(mode == SteeringMode::Buttons);
  if (GameObject* w = wheelControls.get(); w && w->activeSelf() != (mode == SteeringMode::Wheel))
    w->setActive(mode == SteeringMode::Wheel);
  if (!vehicle_ || !vehicle_->bound()) return;
  for (std::size_t i = 0; i < wheelObjects.size() && static_cast<int>(i) < vehicle_->wheelCount();
       ++i)
    if (GameObject* w = wheelObjects[i].get()) {
      w->transform().setPosition(vehicle_->wheelPosition(static_cast<int>(i)));
      w->transform().setRotation(vehicle_->wheelRotation(static_cast<int>(i)));
    }
}

void VehicleController::onLateUpdate() {
  GameObject* cam = camera.get();
  if (!cam) return;
  const ChaseCamera::Setup setup{cameraOffset, cameraLag, getComponent<Rigidbody>()};
  chase_->follow(cam->transform(), gameObject(), setup,
                 static_cast<float>(world().clock().deltaTime()));
}

void VehicleController::Recover() {
  Rigidbody* rb = getComponent<Rigidbody>();
  transform().setRotation(glm::angleAxis(yawOf(transform().forward()), glm::vec3(0, 1, 0)));
  transform().setPosition(transform().position() + glm::vec3(0, 1, 0));
  if (rb) {
    rb->setVelocity(glm::vec3(0.0f));
    rb->setAngularVelocity(glm::vec3(0.0f));
  }
}

namespace {

// Where to stand on a surface facing nearest `heading`: along a road's length either way, in
// the right-hand half of it (a quarter of its width from the middle: the lane of a two-lane
// street); on a square surface (a junction, a yard) along either of its sides, where it is.
struct Placement {
  glm::vec3 heading;
  glm::vec3 at;
};

Placement onSurface(const GameObject& surface, glm::vec3 heading, glm::vec3 at) {
  glm::vec3 size(1.0f), centre(0.0f);
  if (const BoxCollider* box = surface.getComponent<BoxCollider>()) {
    size = glm::abs(box->size);
    centre = box->center;
  }
  const glm::mat4 m = surface.transform().localToWorld();
  glm::vec3 x = glm::vec3(m[0]) * size.x, z = glm::vec3(m[2]) * size.z;
  x.y = z.y = 0.0f;
  const float lx = glm::length(x), lz = glm::length(z);
  if (lx < 1e-3f || lz < 1e-3f) return {heading, at};
  const bool road = lz >= 1.5f * lx || lx >= 1.5f * lz;
  std::vector<glm::vec3> ways;
  if (lz >= 1.5f * lx)
    ways = {z / lz, -z / lz};
  else if (lx >= 1.5f * lz)
    ways = {x / lx, -x / lx};
  else
    ways = {z / lz, -z / lz, x / lx, -x / lx};
  Placement best{heading, at};
  float most = -2.0f;
  for (glm::vec3 w : ways)
    if (const float d = glm::dot(w, heading); d > most) {
      most = d;
      best.heading = w;
    }
  if (road) {
    const glm::vec3 middle = glm::vec3(m * glm::vec4(centre, 1.0f));
    const glm::vec3 right(best.heading.z, 0.0f, -best.heading.x);
    const float width = std::min(lx, lz);
    const float along = glm::dot(at - middle, best.heading);
    best.at = middle + best.heading * along + right * (width * 0.25f);
    best.at.y = at.y;
  }
  return best;
}

}  // namespace

void VehicleController::ResetToRoad() {
  const NavMeshSystem* nav = world().findSystem<NavMeshSystem>();
  const glm::vec3 from = transform().position();
  glm::vec3 spot;
  bool found = false;
  // Near first: a car just off the kerb goes back beside it, not to the middle of a junction.
  for (float radius : {4.0f, 12.0f, 30.0f, 80.0f})
    if (nav && nav->ready() && nav->nearestPoint(from, spot, radius)) {
      found = true;
      break;
    }
  if (!found) {
    Recover();
    return;
  }
  glm::vec3 heading = transform().forward();
  heading.y = 0.0f;
  heading = glm::length(heading) > 1e-3f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
  RaycastHit ground;
  QueryOptions options;
  options.ignore = getComponent<Rigidbody>();
  options.hitRaycastOnly = false;
  if (Physics::raycast(spot + glm::vec3(0, 3, 0), glm::vec3(0, -1, 0), 6.0f, ground, options)) {
    spot.y = ground.point.y;
    if (const GameObject* surface = ground.object.get()) {
      const Placement p = onSurface(*surface, heading, spot);
      heading = p.heading;
      // The lane, if the mesh reaches there: a lane beside a parked car keeps the mesh's spot.
      glm::vec3 lane;
      if (glm::distance(p.at, spot) > 0.01f && nav->nearestPoint(p.at, lane, 0.3f) &&
          glm::distance(glm::vec2(lane.x, lane.z), glm::vec2(p.at.x, p.at.z)) < 0.2f)
        spot = glm::vec3(p.at.x, spot.y, p.at.z);
    }
  }
  transform().setRotation(glm::angleAxis(yawOf(heading), glm::vec3(0, 1, 0)));
  transform().setPosition(spot + glm::vec3(0, 0.05f, 0));
  if (Rigidbody* rb = getComponent<Rigidbody>()) {
    rb->setVelocity(glm::vec3(0.0f));
    rb->setAngularVelocity(glm::vec3(0.0f));
  }
  steerState_ = 0.0f;
  chase_->jumpNext();  // the camera jumps with it
}

bool VehicleController::wheelsOnGround() const {
  if (!vehicle_) return false;
  for (int i = 0; i < vehicle_->wheelCount(); ++i)
    if (vehicle_->wheelOnGround(i)) return true;
  return false;
}

SC_REGISTER_COMPONENT(VehicleController)

}  // namespace sc
