/*
 * Steers by one index into the waypoint list: onUpdate measures the distance to the current entry,
 * then either calls Move or advances the index. Both look the waypoint up through currentWaypoint,
 * which holds the bounds check and the single warning.
 */
#include "ambient/WayPointAI.h"

#include "platform/render/ParticleEffect.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"

#include <glm/geometric.hpp>

#include <string>

namespace game {

void WayPointAI::describe(sc::TypeBuilder<WayPointAI>& t) {
  t.field("WayPoints", &WayPointAI::WayPoints);
  t.field("num", &WayPointAI::num);
  t.field("MinDist", &WayPointAI::MinDist);
  t.field("Speed", &WayPointAI::Speed);
  t.field("Rand", &WayPointAI::Rand);
  t.field("Go", &WayPointAI::Go);
  t.field("Anime", &WayPointAI::Anime);
  t.op("Move", &WayPointAI::Move);
}

sc::GameObject* WayPointAI::currentWaypoint() {
  sc::GameObject* wp = nullptr;
  if (num >= 0 && static_cast<std::size_t>(num) < WayPoints.size()) wp = WayPoints[num].get();
  if (!wp && !warned_) {
    warned_ = true;
    sc::log("WayPointAI: " + gameObject().name() + " has no waypoint " + std::to_string(num) +
            " (" + std::to_string(WayPoints.size()) + " set), standing still");
  }
  return wp;
}

void WayPointAI::onUpdate() {
  // Looked up before Go is tested, so a missing waypoint is logged even for a halted walker.
  sc::GameObject* wp = currentWaypoint();
  if (!wp || !Go) return;
  const float d = glm::distance(transform().position(), wp->transform().position());
  if (d > MinDist) {
    Move();
    return;
  }
  // The list cannot be empty here, as a waypoint was found in it. With 3 entries, 2 wraps to 0.
  if (!Rand) num = (num + 1) % static_cast<int>(WayPoints.size());
}

void WayPointAI::Move() {
  // Move is also registered as an operation, so it checks the waypoint itself; it does not consult
  // Go.
  sc::GameObject* wp = currentWaypoint();
  if (!wp) return;
  sc::Transform& t = transform();
  // Must come before the step, which follows the new forward direction.
  t.lookAt(wp->transform().position());
  t.setPosition(t.position() + t.forward() * Speed * static_cast<float>(sc::Time::deltaTime()));
}

SC_REGISTER_COMPONENT(WayPointAI)

}  // namespace game
