#include "platform/motion/VehicleController.h"

#include "platform/audio/AudioSource.h"
#include "platform/motion/DriveInput.h"
#include "platform/motion/SteeringSettings.h"
#include "platform/motion/TiltInput.h"
#include "platform/physics/BoxCollider.h"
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

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

void VehicleController::describe(TypeBuilder<VehicleController>& t) {
  t.field("topSpeed", &VehicleController::topSpeed);
  t.field("reverseSpeed", &VehicleController::reverseSpeed);
  t.field("acceleration", &VehicleController::acceleration);
  t.field("brakeDeceleration", &VehicleController::brakeDeceleration);
  t.field("coastDeceleration", &VehicleController::coastDeceleration);
  t.field("maxSteerAngle", &VehicleController::maxSteerAngle);
  t.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
  t.field("steerSpeed", &VehicleController::steerSpeed);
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
    vehicle_ = std::make_unique<RaycastVehicle>(std::move(s));
  }
  return rb && vehicle_->bind(*rb);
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

  // Buttons are all or nothing, so the wheel turns in at steerSpeed and back twice as fast;
  // the on-screen wheel and tilt are already smooth and are followed closely. Tilt with no
  // accelerometer is the keys or a stick standing in for the buttons, and steers like them.
  const SteeringMode mode = SteeringSettings::mode();
  if (mode == SteeringMode::Buttons || (mode == SteeringMode::Tilt && !TiltInput::available())) {
    const bool easing = std::abs(in.steer) < std::abs(steerState_) || in.steer * steerState_ < 0;
    const float rate = (easing ? 2.0f : 1.0f) * std::max(steerSpeed, 0.1f) * dt;
    steerState_ += std::clamp(in.steer - steerState_, -rate, rate);
  } else {
    steerState_ += (in.steer - steerState_) * std::min(1.0f, 12.0f * dt);
  }
  const float angle = glm::mix(maxSteerAngle, highSpeedSteerAngle, share) * steerState_;

  float force = 0.0f;
  float decel = coastDeceleration;
  if (in.throttle > 0.01f) {
    decel = 0.0f;
    if (v < -0.5f)
      decel = in.throttle * brakeDeceleration;  // rolling backwards: brake first
    else if (v < top)
      force = in.throttle * acceleration * mass;
  } else if (in.throttle < -0.01f) {
    decel = 0.0f;
    if (v > 0.5f)
      decel = -in.throttle * brakeDeceleration;
    else if (v > -back)
      force = in.throttle * acceleration * 0.6f * mass;
  }
  decel = std::max(decel, in.brake * brakeDeceleration);
  if (std::abs(v) < 0.3f && std::abs(in.throttle) <= 0.01f)
    decel = std::max(decel, brakeDeceleration);

  const int n = vehicle_->wheelCount();
  for (int i = 0; i < n; ++i) {
    vehicle_->setEngineForce(i, force / n);
    vehicle_->setBrake(i, mass * std::max(decel, 0.0f) * dt / n);
    vehicle_->setSteering(i, i < 2 ? glm::radians(angle) : 0.0f);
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
  const glm::vec3 at = transform().position();
  const glm::quat heading = glm::angleAxis(yawOf(transform().forward()), glm::vec3(0, 1, 0));
  const glm::vec3 wanted = at + heading * cameraOffset;
  Transform& ct = cam->transform();
  // A first frame or a jump of the car (a scene placing it) puts the camera straight there.
  if (!cameraPlaced_ || glm::length(ct.position() - wanted) > 50.0f) {
    ct.setPosition(wanted);
    cameraPlaced_ = true;
  } else {
    const float k = 1.0f - std::exp(-std::max(cameraLag, 0.0f) *
                                    static_cast<float>(world().clock().deltaTime()));
    ct.setPosition(glm::mix(ct.position(), wanted, k));
  }
  ct.lookAt(at + glm::vec3(0, 1.2f, 0));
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

bool VehicleController::wheelsOnGround() const {
  if (!vehicle_) return false;
  for (int i = 0; i < vehicle_->wheelCount(); ++i)
    if (vehicle_->wheelOnGround(i)) return true;
  return false;
}

SC_REGISTER_COMPONENT(VehicleController)

}  // namespace sc
