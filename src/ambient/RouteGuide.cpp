#include "ambient/RouteGuide.h"

#include "ambient/PointerHandler.h"
#include "core/ProgressKeys.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/services/Log.h"
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr float kLineThickness = 0.05f;
constexpr float kChevronGap = 4.0f;  // none under the vehicle's own nose
constexpr float kChevronAlpha = 0.9f;
constexpr float kChevronLean = 12.0f;   // degrees, nose up
constexpr float kOffMeshSearch = 8.0f;  // a vehicle on the pavement routes from the road

float flatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::quat flatHeading(glm::vec3 dir) {
  dir.y = 0.0f;
  return glm::length(dir) > 1e-5f ? sc::lookRotation(glm::normalize(dir)) : glm::quat(1, 0, 0, 0);
}

void show(sc::GameObject& o, bool on) {
  if (o.activeSelf() != on) o.setActive(on);
}

}  // namespace

void RouteGuide::describe(sc::TypeBuilder<RouteGuide>& t) {
  t.field("Vehicles", &RouteGuide::Vehicles)
      .field("Target", &RouteGuide::Target)
      .field("DistanceText", &RouteGuide::DistanceText)
      .field("color", &RouteGuide::color)
      .field("mapLayer", &RouteGuide::mapLayer)
      .field("roadLayer", &RouteGuide::roadLayer)
      .field("renewInterval", &RouteGuide::renewInterval)
      .field("roadAhead", &RouteGuide::roadAhead)
      .field("chevronSpacing", &RouteGuide::chevronSpacing)
      .field("mapWidth", &RouteGuide::mapWidth)
      .field("mapLift", &RouteGuide::mapLift)
      .field("roadLift", &RouteGuide::roadLift);
}

std::string RouteGuide::distanceText(float metres) {
  if (!(metres >= 0.0f) || !std::isfinite(metres)) return "-- m";
  const long whole = metres < 99.5f ? std::lround(metres) : std::lround(metres / 10.0f) * 10;
  return std::to_string(whole) + " m";
}

sc::GameObject* RouteGuide::vehicle() {
  const int stored = keys::Equiped.get();
  sc::GameObject* v = nullptr;
  if (stored >= 0 && std::size_t(stored) < Vehicles.size()) v = Vehicles[std::size_t(stored)].get();
  if (!v && (!warnedVehicle_ || warnedFor_ != stored)) {
    warnedVehicle_ = true;
    warnedFor_ = stored;
    sc::log("RouteGuide: stored \"Equiped\" " + std::to_string(stored) +
            " has no vehicle in Vehicles (" + std::to_string(Vehicles.size()) +
            " entries); no route shown");
  }
  return v;
}

sc::GameObject* RouteGuide::goal() {
  if (Target) return Target.get();
  PointerHandler* guide = guide_.get();
  // The scene's pointer is looked for again only when the one found has gone or gone quiet,
  // and at most once per renewal, as a search walks every component.
  if ((!guide || !guide->isActiveAndEnabled()) && sinceRenew_ >= renewInterval) {
    guide = world().findComponent<PointerHandler>();
    guide_ = guide;
  }
  return guide && guide->isActiveAndEnabled() ? guide->target() : nullptr;
}

void RouteGuide::onUpdate() {
  sinceRenew_ += float(sc::Time::deltaTime());
  sc::GameObject* car = vehicle();
  sc::GameObject* aim = car && car->activeInHierarchy() ? goal() : nullptr;
  if (!aim) {
    hide();
    path_ = RoutePath();
    lastGoal_ = nullptr;
    showDistance(-1.0f);
    return;
  }
  if (aim != lastGoal_.get() || sinceRenew_ >= renewInterval) renew(*car, *aim);
  const glm::vec3 at = car->transform().position(), goalAt = aim->transform().position();
  if (path_.empty()) {
    hide();
    showDistance(flatDistance(at, goalAt));
    return;
  }
  // Near where it was: a later leg that passes close by (a street driven back along) is not
  // where the vehicle is.
  along_ = path_.project(at, std::max(0.0f, along_ - 10.0f), 40.0f);
  draw();
  const float rest = partial_ ? flatDistance(path_.corners().back(), goalAt) : 0.0f;
  showDistance(path_.length() - along_ + rest);
}

void RouteGuide::onDisable() {
  hide();
  lastGoal_ = nullptr;
  sinceRenew_ = 1e9f;
}

void RouteGuide::renew(const sc::GameObject& from, sc::GameObject& to) {
  sinceRenew_ = 0.0f;
  lastGoal_ = &to;
  along_ = 0.0f;
  const glm::vec3 start = from.transform().position(), end = to.transform().position();
  std::vector<glm::vec3> corners;
  bool complete = false;
  const sc::NavMeshSystem* nav = world().findSystem<sc::NavMeshSystem>();
  if (nav && nav->ready()) {
    complete = nav->findPath(start, end, corners);
    glm::vec3 onMesh;
    if (corners.empty() && nav->nearestPoint(start, onMesh, kOffMeshSearch))
      complete = nav->findPath(onMesh, end, corners);
  }
  if (corners.size() == 1) corners.push_back(corners.front());  // already there
  // A mesh still being built is no news: the next renewal asks again.
  if (corners.empty() && !(nav && nav->building())) {
    if (noWayTo_.get() != &to) {
      noWayTo_ = &to;
      sc::log("RouteGuide: no way along the navigation mesh to \"" + to.name() +
              "\"; showing the straight distance");
    }
  }
  // The mesh floats up to a voxel over the road: the road's own height under the vehicle
  // (a ray past its body) tells the chevrons how far down the surface is.
  groundDrop_ = 0.0f;
  sc::PhysicsWorld* physics = world().findSystem<sc::PhysicsWorld>();
  if (!corners.empty() && physics) {
    sc::QueryOptions q;
    q.ignore = from.getComponent<sc::Rigidbody>();
    q.hitRaycastOnly = false;
    sc::RaycastHit hit;
    const glm::vec3 p = corners.front();
    if (physics->raycast(p + glm::vec3(0.0f, 2.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 4.0f, hit, q))
      groundDrop_ = std::clamp(p.y - hit.point.y, -0.5f, 0.5f);
  }
  path_ = RoutePath(std::move(corners));
  partial_ = !complete;
}

sc::GameObject& RouteGuide::root(sc::Ref<sc::GameObject>& slot, const char* name) {
  if (!slot) slot = &world().createObject(name, &gameObject());
  return *slot;
}

sc::GameObject& RouteGuide::mapPiece(std::size_t i, bool joint) {
  auto& pool = joint ? joints_ : legs_;
  while (pool.size() <= i || !pool[i]) {
    if (pool.size() > i) pool.erase(pool.begin() + long(i), pool.end());  // lost: make again
    const std::string name = (joint ? "Joint " : "Leg ") + std::to_string(pool.size());
    sc::GameObject& o = world().createObject(name, &root(mapRoot_, "Route Map Line"));
    auto& m = o.addComponent<sc::MeshRenderer>();
    m.mesh = joint ? "cylinder" : "box";
    m.color = color;
    m.emissive = true;
    m.layer = mapLayer;
    pool.emplace_back(&o);
  }
  return *pool[i];
}

RouteGuide::Chevron& RouteGuide::chevron(std::size_t i) {
  while (chevrons_.size() <= i || !chevrons_[i].object) {
    if (chevrons_.size() > i) chevrons_.erase(chevrons_.begin() + long(i), chevrons_.end());
    Chevron c;
    sc::GameObject& o = world().createObject("Chevron " + std::to_string(chevrons_.size()),
                                             &root(roadRoot_, "Route Road Guide"));
    c.object = &o;
    // Two bars meeting ahead, a "^" pointing the way, leaning nose-up a little so that it
    // shows from the low chase camera as more than a sliver.
    sc::GameObject& face = world().createObject("Face", &o);
    face.transform().setLocalEulerAngles({-kChevronLean, 0.0f, 0.0f});
    for (int side = 0; side < 2; ++side) {
      const float x = side == 0 ? -0.75f : 0.75f;
      sc::GameObject& arm = world().createObject(side == 0 ? "Arm L" : "Arm R", &face);
      arm.transform().setLocalPosition({x, 0.0f, 1.0f});
      arm.transform().setLocalEulerAngles({0.0f, side == 0 ? 40.0f : -40.0f, 0.0f});
      arm.transform().setLocalScale({0.7f, 0.03f, 2.4f});
      auto& m = arm.addComponent<sc::MeshRenderer>();
      m.color = color;
      m.emissive = true;
      m.layer = roadLayer;
      c.arms[side] = &m;
    }
    chevrons_.push_back(c);
  }
  return chevrons_[i];
}

void RouteGuide::draw() {
  // The map: a leg for each stretch of the route from the vehicle on, round joints between.
  sc::GameObject& map = root(mapRoot_, "Route Map Line");
  show(map, true);
  const std::vector<glm::vec3> shown = path_.from(along_);
  const glm::vec3 lift(0.0f, mapLift, 0.0f);
  std::size_t legs = 0;
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
    const glm::vec3 a = shown[i], b = shown[i + 1];
    const float len = glm::length(b - a);
    if (len < 1e-3f) continue;
    sc::GameObject& leg = mapPiece(legs++, false);
    show(leg, true);
    leg.transform().setPosition((a + b) * 0.5f + lift);
    leg.transform().setRotation(sc::lookRotation((b - a) / len));
    leg.transform().setLocalScale({mapWidth, kLineThickness, len});
  }
  for (std::size_t i = legs; i < legs_.size(); ++i)
    if (legs_[i]) show(*legs_[i], false);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    sc::GameObject& joint = mapPiece(i, true);
    show(joint, true);
    joint.transform().setPosition(shown[i] + lift);
    joint.transform().setLocalScale({mapWidth, kLineThickness, mapWidth});
  }
  for (std::size_t i = shown.size(); i < joints_.size(); ++i)
    if (joints_[i]) show(*joints_[i], false);

  // The road: chevrons at fixed distances from the goal, so they stay put on the road as the
  // vehicle drives over them and when the path is asked for again.
  sc::GameObject& road = root(roadRoot_, "Route Road Guide");
  show(road, true);
  const float spacing = std::max(0.5f, chevronSpacing);
  const float remaining = path_.length() - along_;
  std::size_t used = 0;
  for (float r = std::floor((remaining - kChevronGap) / spacing) * spacing;
       r >= 0.0f && remaining - r <= roadAhead; r -= spacing) {
    const float ahead = remaining - r;
    const float s = along_ + ahead;
    // Faded in over the first metres and out over the last quarter.
    const float in = std::clamp((ahead - kChevronGap) / 4.0f, 0.0f, 1.0f);
    const float out = std::clamp((roadAhead - ahead) / (0.25f * roadAhead), 0.0f, 1.0f);
    Chevron& c = chevron(used++);
    show(*c.object, true);
    c.object->transform().setPosition(path_.pointAt(s) +
                                      glm::vec3(0.0f, roadLift - groundDrop_, 0.0f));
    c.object->transform().setRotation(flatHeading(path_.directionAt(s)));
    for (auto& arm : c.arms)
      if (sc::MeshRenderer* m = arm.get()) {
        m->color = color;
        m->color.a = color.a * kChevronAlpha * in * out;
      }
  }
  for (std::size_t i = used; i < chevrons_.size(); ++i)
    if (chevrons_[i].object) show(*chevrons_[i].object, false);
}

void RouteGuide::hide() {
  if (mapRoot_) show(*mapRoot_, false);
  if (roadRoot_) show(*roadRoot_, false);
}

void RouteGuide::showDistance(float metres) {
  distance_ = metres;
  if (sc::Text* t = DistanceText.get()) {
    std::string s = distanceText(metres);
    if (t->text != s) t->text = std::move(s);
  }
}

std::vector<glm::vec3> RouteGuide::shownRoute() const {
  return path_.empty() ? std::vector<glm::vec3>() : path_.from(along_);
}

SC_REGISTER_COMPONENT(RouteGuide)

}  // namespace game
