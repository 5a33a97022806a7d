#include "ambient/CarRouteController.h"

#include "ambient/HeliFanRotation.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

constexpr float kArrival = 2.0f;  // units from a waypoint that count as reached
constexpr float kRayLength = 10.0f;
constexpr float kRayAngle = 10.0f;  // degrees either side of straight ahead
constexpr float kHardBrake = 5.0f;  // per second per second, obstacle dead ahead
constexpr float kSoftBrake = 2.0f;  // per second per second, obstacle to one side
constexpr float kSpeedUp = 2.0f;    // per second per second on a clear way
constexpr float kCruise = 4.0f;     // no speeding up above this

bool blocks(const sc::RaycastHit& h) { return h.tag() == "Obstacle" || h.tag() == "Player"; }

}  // namespace

void CarRouteController::describe(sc::TypeBuilder<CarRouteController>& t) {
  t.field("WaypointGroup", &CarRouteController::WaypointGroup);
  t.field("thisAgent", &CarRouteController::thisAgent);
  t.field("Waypoints", &CarRouteController::Waypoints);
  t.field("wheelsRoration", &CarRouteController::wheelsRoration);
  t.field("pointer", &CarRouteController::pointer);
  t.field("distance", &CarRouteController::distance);
}

void CarRouteController::onStart() {
  thisAgent = getComponent<sc::NavAgent>();
  if (!thisAgent)
    sc::log("CarRouteController: " + gameObject().name() + " has no NavAgent, it cannot drive");
  Waypoints.clear();
  if (sc::GameObject* group = WaypointGroup.get()) {
    Waypoints.emplace_back(group);
    for (sc::GameObject* o : group->activeDescendants()) Waypoints.emplace_back(o);
  }
  wheelsRoration.clear();
  for (HeliFanRotation* w : gameObject().getComponentsInChildren<HeliFanRotation>())
    wheelsRoration.emplace_back(w);
}

void CarRouteController::onUpdate() {
  followRoute();
  lookAhead();
}

void CarRouteController::followRoute() {
  if (Waypoints.size() < 2) {
    if (!warned_) {
      warned_ = true;
      sc::log("CarRouteController: " + gameObject().name() +
              " has no waypoints on its route, it stays where it is");
    }
    return;
  }
  // A stored pointer outside the route starts it over from the first waypoint.
  if (pointer < 1 || static_cast<std::size_t>(pointer) >= Waypoints.size()) pointer = 1;
  sc::GameObject* target = Waypoints[pointer].get();
  if (target) {
    const glm::vec3 at = target->transform().position();
    distance = glm::distance(transform().position(), at);
    if (sc::NavAgent* agent = thisAgent.get()) agent->setDestination(at);
  }
  // The new target is given to the agent next frame.
  if (!target || distance <= kArrival) {
    ++pointer;
    if (static_cast<std::size_t>(pointer) == Waypoints.size()) pointer = 1;
  }
}

void CarRouteController::lookAhead() {
  sc::Transform& t = transform();
  const glm::vec3 origin = t.position() + glm::vec3(0.0f, 1.0f, 0.0f);
  sc::QueryOptions options;
  options.ignore = getComponent<sc::Rigidbody>();
  const float dt = static_cast<float>(sc::Time::deltaTime());
  sc::NavAgent* agent = thisAgent.get();

  const float angles[] = {0.0f, kRayAngle, -kRayAngle};
  glm::vec3 dirs[3];
  glm::vec3 lo = origin, hi = origin;
  const glm::vec3 up = t.up(), forward = t.forward();  // each walks the chain of parents
  for (int i = 0; i < 3; ++i) {
    dirs[i] = glm::angleAxis(glm::radians(angles[i]), up) * forward;
    const glm::vec3 end = origin + glm::normalize(dirs[i]) * kRayLength;
    lo = glm::min(lo, end);
    hi = glm::max(hi, end);
  }
  // Nothing in the box round the three rays: the road ahead is clear without casting them.
  const bool clear = !sc::Physics::raysMayHitIn(lo, hi, options);
  for (int i = 0; i < 3 && !clear; ++i) {
    const float angle = angles[i];
    if (!sc::Physics::raycast(origin, dirs[i], kRayLength, hit, options)) continue;
    // The first collider met decides, whatever it is.
    if (!blocks(hit)) return;
    if (agent && agent->speed >= 0.0f)
      agent->speed += angle == 0.0f ? dt * -kHardBrake : -kSoftBrake * dt;
    setWheelsSlowing(true);
    return;
  }
  setWheelsSlowing(false);
  if (agent && agent->speed <= kCruise) agent->speed += kSpeedUp * dt;
}

void CarRouteController::setWheelsSlowing(bool slowing) {
  for (const auto& w : wheelsRoration)
    if (HeliFanRotation* r = w.get()) r->IsSlowing = slowing;
}

SC_REGISTER_COMPONENT(CarRouteController)

}  // namespace game
