/*
 * Ties an agent to the navigation system: enabling adds it, and disabling or destruction takes it
 * out. The mesh, arrival and distance queries are passed on while nav_ is set and otherwise answer
 * false or 0. Setting or dropping a destination only changes fields here.
 */
#include "platform/nav/NavAgent.h"

#include "platform/nav/NavMeshSystem.h"
#include "platform/scene/World.h"

namespace sc {

NavAgent::~NavAgent() {
  if (nav_) nav_->remove(*this);
}

void NavAgent::describe(TypeBuilder<NavAgent>& t) {
  t.field("speed", &NavAgent::speed);
  t.field("acceleration", &NavAgent::acceleration);
  t.field("angularSpeed", &NavAgent::angularSpeed);
  t.field("radius", &NavAgent::radius);
  t.field("height", &NavAgent::height);
  t.field("baseOffset", &NavAgent::baseOffset);
  t.field("stoppingDistance", &NavAgent::stoppingDistance);
  t.field("updateRotation", &NavAgent::updateRotation);
  t.field("isStopped", &NavAgent::isStopped);
  t.field("destination", &NavAgent::destination);
  t.field("hasDestination", &NavAgent::hasDestination);
  t.field("velocity", &NavAgent::velocity);
  t.op("ResetPath", &NavAgent::resetPath);
}

void NavAgent::setDestination(glm::vec3 target) {
  destination = target;
  hasDestination = true;
}

// The old point stays in destination, so readers must check hasDestination first.
void NavAgent::resetPath() { hasDestination = false; }
bool NavAgent::isOnNavMesh() const { return nav_ && nav_->onMesh(*this); }
bool NavAgent::hasArrived() const { return nav_ && nav_->arrived(*this); }
float NavAgent::remainingDistance() const { return nav_ ? nav_->remainingDistance(*this) : 0.0f; }

void NavAgent::onEnable() { world().system<NavMeshSystem>().add(*this); }

void NavAgent::onDisable() {
  if (nav_) nav_->remove(*this);
  // With no steps to update it, the last velocity would otherwise still read as movement.
  velocity = glm::vec3(0.0f);
}

SC_REGISTER_COMPONENT(NavAgent)

}  // namespace sc
