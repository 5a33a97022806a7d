/*
 * Turns colliders gathered from a World into a Detour mesh, a path query and a crowd, and moves
 * agents by stepping that crowd. New settings or surfaces only set a dirty flag; refresh acts on
 * it by finding or building a mesh, and install then creates the query and crowd on that mesh. A
 * fixed step places agents that are not in the crowd, passes on changed parameters and
 * destinations, updates the crowd once and copies the result to the transforms. Agent records
 * outlive the mesh: clearing it resets their crowd index, so a later step places them again.
 */
#include "platform/nav/NavMeshSystem.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/services/Log.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <string>

namespace sc {
namespace {

// Capacity of the crowd; the log text in place repeats this number by hand, so change both
// together.
constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 3.0f;
constexpr int kAvoidanceQuality = 2;  // of Detour's four presets, the "good" one

// Detour objects come from its own allocator and have to go back through its free functions, not
// delete.
struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// Turns NaN, infinity and negatives into 0, so callers only need to add their own lower bound.
float positive(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// Limits what the component holds to what the crowd was set up for. A radius of 1.4 gives a
// collision range of 16.8 and a path optimization range of 42.
dtCrowdAgentParams paramsOf(const NavAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(positive(a.radius), 0.05f, kMaxAgentRadius);
  p.height = std::max(positive(a.height), 0.1f);
  p.maxAcceleration = positive(a.acceleration);
  p.maxSpeed = positive(a.speed);  // a negative speed holds the agent (see NavAgent.h)
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = kAvoidanceQuality;
  p.separationWeight = 2.0f;
  return p;
}

// Compares only the values that come from the agent, since both ranges follow from the radius and
// the rest is constant. A new agent-driven field in paramsOf has to be added here too, or its
// changes go unnoticed.
bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed;
}

float flatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

std::string nameOf(const NavAgent& a) { return "\"" + a.gameObject().name() + "\""; }

// Read by refresh only when the mesh is dirty, so switching it does not affect a build already
// started.
std::atomic<bool> g_background{false};

// On failure mesh is null and note holds the reason; on success a note that is not empty is just
// logged.
struct Built {
  NavMeshPtr mesh;
  std::string note;
};

}  // namespace

// Held by unique_ptr in Impl, so the raw pointer in the agent's rec_ stays valid while the vector
// grows.
struct AgentRec {
  NavAgent* agent = nullptr;
  int idx = -1;             // in the crowd; -1 while not placed
  glm::vec3 written{0.0f};  // position this system last gave the transform
  dtCrowdAgentParams applied{};
  bool requested = false;  // a move request for requestedDest has been made
  glm::vec3 requestedDest{0.0f};
  glm::vec3 target{0.0f};  // requestedDest put on the mesh
  // Like arrived, this describes the latest request and means something only while requested is
  // true.
  bool reachable = false;
  bool arrived = false;
  // Placing is tried again on each step; this keeps a failure from being logged each time, and a
  // success clears it.
  bool warnedOff = false;
};

// The query and crowd point into the mesh, so they are declared after it and destroyed before it.
// Destroying pending waits for a running build, as futures from std::async do.
struct NavMeshSystem::Impl {
  NavSettings settings;
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  dtQueryFilter filter;
  bool dirty = true;
  std::string lastError;
  int polygons = 0;
  std::vector<std::unique_ptr<AgentRec>> agents;
  std::future<Built> pending;  // a background build under way

  void clear();
  bool install(Built built);
  void poll();

  // Finds the closest mesh point inside a box around p. Detour reports success with a zero ref
  // when the box holds no polygon, hence the second test; out is left alone on failure.
  bool nearest(glm::vec3 p, glm::vec3 halfExtents, dtPolyRef& ref, glm::vec3& out) const {
    if (!query || !finite(p)) return false;
    const float ext[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
    float pt[3];
    if (dtStatusFailed(query->findNearestPoly(&p.x, ext, &filter, &ref, pt)) || !ref) return false;
    out = {pt[0], pt[1], pt[2]};
    return true;
  }
  void place(AgentRec& r);
  void request(AgentRec& r);
  void writeBack(AgentRec& r, float dt);
};

NavMeshSystem::NavMeshSystem(World& world) : world_(world), impl_(std::make_unique<Impl>()) {}
NavMeshSystem::~NavMeshSystem() = default;

const NavSettings& NavMeshSystem::settings() const { return impl_->settings; }
void NavMeshSystem::setSettings(const NavSettings& s) {
  impl_->settings = s;
  impl_->dirty = true;
}
void NavMeshSystem::surfacesChanged() { impl_->dirty = true; }
bool NavMeshSystem::ready() const { return impl_->crowd != nullptr; }
int NavMeshSystem::polygonCount() const { return impl_->polygons; }
std::size_t NavMeshSystem::agentCount() const { return impl_->agents.size(); }

void NavMeshSystem::setBuildInBackground(bool on) { g_background = on; }
bool NavMeshSystem::buildInBackground() { return g_background; }
bool NavMeshSystem::building() const { return impl_->pending.valid(); }

void NavMeshSystem::beginFrame() { refresh(); }

void NavMeshSystem::refresh() {
  Impl& m = *impl_;
  if (!m.dirty) return m.poll();
  if (!g_background) {
    rebuild();
    return;
  }
  // Cleared before the work starts, so a failed build is not tried again until something changes.
  m.dirty = false;
  m.clear();
  NavInput input = gatherNavInput(world_);
  const std::uint64_t key = NavMeshCache::keyOf(input, m.settings);
  Built found;
  if ((found.mesh = NavMeshCache::find(key, found.note))) {
    m.install(std::move(found));
    return;
  }
  // A build still under way for the old surfaces is waited for and dropped (rare: surfaces
  // came or went again within the half second it takes).
  m.pending = std::async(std::launch::async,
                         [input = std::move(input), settings = m.settings, key]() mutable {
                           // Works on its own copies of the input and settings, so the World and
                           // Impl may change while it runs.
                           Built b;
                           b.mesh = NavMeshCache::buildAndKeep(input, settings, key, b.note);
                           return b;
                         });
}

// Waits zero seconds, so a frame never blocks here; get empties the future, so a result is
// installed once.
void NavMeshSystem::Impl::poll() {
  if (!pending.valid() || pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  install(pending.get());
}

void NavMeshSystem::Impl::clear() {
  // Agents leave the old crowd before the mesh it steers on goes away.
  crowd.reset();
  query.reset();
  mesh.reset();
  polygons = 0;
  // The indices belong to the crowd just freed. Resetting them and the request makes fixedStep
  // place each agent and ask for its destination again.
  for (auto& r : agents) {
    r->idx = -1;
    r->requested = false;
  }
}

// Blocks the caller whatever buildInBackground says, first for a build under way, whose result is
// dropped, then for its own.
bool NavMeshSystem::rebuild() {
  Impl& m = *impl_;
  m.dirty = false;
  if (m.pending.valid()) m.pending.get();  // superseded by this build
  m.clear();
  Built built;
  built.mesh = NavMeshCache::buildOrLoad(gatherNavInput(world_), m.settings, built.note);
  return m.install(std::move(built));
}

// Adds to polygons instead of setting it, so it relies on clear having left the count at zero.
bool NavMeshSystem::Impl::install(Built built) {
  Impl& m = *this;
  const std::string& note = built.note;
  m.mesh = std::move(built.mesh);
  if (!m.mesh) {
    if (note != m.lastError)
      log("nav: no navigation mesh: " + note + "; agents stay where they are");
    m.lastError = note;
    return false;
  }
  m.lastError.clear();
  if (!note.empty()) log("nav: " + note);
  m.query.reset(dtAllocNavMeshQuery());
  m.crowd.reset(dtAllocCrowd());
  // If either object fails to start, all three are dropped, so ready, which looks only at the
  // crowd, stays false.
  if (!m.query || dtStatusFailed(m.query->init(m.mesh.get(), 2048)) || !m.crowd ||
      !m.crowd->init(kMaxAgents, kMaxAgentRadius, m.mesh.get())) {
    log("nav: Detour could not start its queries");
    m.crowd.reset();
    m.query.reset();
    m.mesh.reset();
    return false;
  }
  // The crowd hands out its preset as const, so a copy is changed and set back. More divisions,
  // rings or depth sample more velocities per agent and cost more time.
  dtObstacleAvoidanceParams avoid = *m.crowd->getObstacleAvoidanceParams(kAvoidanceQuality);
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  m.crowd->setObstacleAvoidanceParams(kAvoidanceQuality, &avoid);
  const dtNavMesh& nav = *m.mesh;
  // Tile slots can be empty, which shows as a missing header.
  for (int i = 0; i < nav.getMaxTiles(); ++i)
    if (const dtMeshTile* t = nav.getTile(i); t && t->header) m.polygons += t->header->polyCount;
  return true;
}

// Only registers the agent. Its index starts at -1, so the first fixed step with a crowd places
// it, and it may be added before there is a mesh.
void NavMeshSystem::add(NavAgent& a) {
  auto r = std::make_unique<AgentRec>();
  r->agent = &a;
  a.rec_ = r.get();
  a.nav_ = this;
  impl_->agents.push_back(std::move(r));
}

// The agent leaves the crowd while its index is still known, and its pointers are cleared before
// the record is freed. A second call finds no record and does nothing.
void NavMeshSystem::remove(NavAgent& a) {
  AgentRec* r = a.rec_;
  if (!r) return;
  if (impl_->crowd && r->idx >= 0) impl_->crowd->removeAgent(r->idx);
  a.rec_ = nullptr;
  a.nav_ = nullptr;
  std::erase_if(impl_->agents, [r](const auto& x) { return x.get() == r; });
}

// Searches from the agent's feet: a position at height 1 with a baseOffset of 1 looks around
// height 0. On failure the index stays below zero and the next step tries again.
void NavMeshSystem::Impl::place(AgentRec& r) {
  NavAgent& a = *r.agent;
  const glm::vec3 feet = a.transform().position() - glm::vec3(0, a.baseOffset, 0);
  dtPolyRef ref = 0;
  glm::vec3 at;
  if (!nearest(feet, {2.0f, std::max(4.0f, a.height), 2.0f}, ref, at)) {
    if (!r.warnedOff) log("nav: agent " + nameOf(a) + " is not on the navigation mesh");
    r.warnedOff = true;
    return;
  }
  r.applied = paramsOf(a);
  r.idx = crowd->addAgent(&at.x, &r.applied);
  if (r.idx < 0) {
    if (!r.warnedOff) log("nav: no room for agent " + nameOf(a) + " (at most 256)");
    r.warnedOff = true;
    return;
  }
  r.warnedOff = false;
  // A new crowd slot has no target, so the destination must be requested again. The current
  // position counts as written, so the snap to the mesh is not taken for a move by the game.
  r.requested = false;
  r.written = a.transform().position();
}

// Needs a placed agent. The destination is remembered even when it fails, so an unreachable one is
// tried and logged once, not on each step.
void NavMeshSystem::Impl::request(AgentRec& r) {
  NavAgent& a = *r.agent;
  r.requested = true;
  r.requestedDest = a.destination;
  r.arrived = false;
  dtPolyRef ref = 0;
  r.reachable = nearest(a.destination, {4.0f, 8.0f, 4.0f}, ref, r.target) &&
                crowd->requestMoveTarget(r.idx, ref, &r.target.x);
  if (!r.reachable) {
    log("nav: the destination of agent " + nameOf(a) + " is off the navigation mesh");
    // Without this the agent would keep walking to its previous target.
    crowd->resetMoveTarget(r.idx);
  }
}

// Feeds all agents to the crowd before its single update, then writes all results back, so agents
// steer around each other from the same state.
void NavMeshSystem::fixedStep(double dt) {
  Impl& m = *impl_;
  refresh();
  if (!m.crowd) return;
  for (auto& rp : m.agents) {
    AgentRec& r = *rp;
    NavAgent& a = *r.agent;
    // A transform moved by the game puts the agent down again where it now stands.
    if (r.idx >= 0 && glm::length(a.transform().position() - r.written) > 1e-3f) {
      m.crowd->removeAgent(r.idx);
      r.idx = -1;
    }
    if (r.idx < 0) m.place(r);
    if (r.idx < 0) continue;
    const dtCrowdAgentParams p = paramsOf(a);
    if (!sameParams(p, r.applied)) {
      m.crowd->updateAgentParameters(r.idx, &p);
      r.applied = p;
    }
    // The comparison is exact, so a destination that drifts makes a new request each step.
    // Stopping drops the request, and going on makes a new one.
    if (a.hasDestination && !a.isStopped) {
      if (!r.requested || a.destination != r.requestedDest) m.request(r);
    } else if (r.requested) {
      m.crowd->resetMoveTarget(r.idx);
      r.requested = false;
    }
  }
  m.crowd->update(static_cast<float>(dt), nullptr);
  for (auto& rp : m.agents)
    if (rp->idx >= 0) m.writeBack(*rp, static_cast<float>(dt));
}

void NavMeshSystem::Impl::writeBack(AgentRec& r, float dt) {
  NavAgent& a = *r.agent;
  const dtCrowdAgent* ag = crowd->getAgent(r.idx);
  if (!ag || !ag->active) return;
  const glm::vec3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
  a.velocity = {ag->vel[0], ag->vel[1], ag->vel[2]};
  a.transform().setPosition(pos + glm::vec3(0, a.baseOffset, 0));
  // Read back from the transform instead of reusing pos, so rounding inside the transform does not
  // look like a move by the game.
  r.written = a.transform().position();
  if (a.updateRotation && glm::length(glm::vec2(a.velocity.x, a.velocity.z)) > 0.05f) {
    const glm::vec3 f = a.transform().forward();
    const float current = std::atan2(f.x, f.z);
    const float wanted = std::atan2(a.velocity.x, a.velocity.z);
    // Wraps the turn into half a circle either way: from 170 to -170 degrees the raw -340 becomes
    // 20.
    const float diff = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    // The most it may turn this step: 120 degrees per second over 0.02 seconds allows 2.4 degrees.
    const float most = glm::radians(positive(a.angularSpeed)) * dt;
    const float yaw = current + std::clamp(diff, -most, most);
    a.transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  }
  // The height test keeps an agent on a bridge from arriving at a target below it. requested stays
  // true afterwards, so fixedStep does not ask for the same destination again.
  if (r.requested && r.reachable && !r.arrived &&
      flatDistance(pos, r.target) <= std::max(a.stoppingDistance, 0.05f) &&
      std::abs(pos.y - r.target.y) < a.height) {
    crowd->resetMoveTarget(r.idx);
    r.arrived = true;
  }
}

// Adds the legs through the corners the crowd knows now, then a straight line to the target.
// Detour keeps only the next few corners, so a long winding way reads too short. Zero also means
// not placed, no request or unreachable, not just arrived.
float NavMeshSystem::remainingDistance(const NavAgent& a) const {
  const AgentRec* r = a.rec_;
  if (!r || r->idx < 0 || !impl_->crowd || !r->requested || !r->reachable || r->arrived)
    return 0.0f;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(r->idx);
  glm::vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
  float total = 0.0f;
  for (int i = 0; i < ag->ncorners; ++i) {
    const glm::vec3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1],
                      ag->cornerVerts[i * 3 + 2]);
    total += glm::length(c - at);
    at = c;
  }
  return total + glm::length(r->target - at);
}

bool NavMeshSystem::onMesh(const NavAgent& a) const { return a.rec_ && a.rec_->idx >= 0; }

bool NavMeshSystem::arrived(const NavAgent& a) const {
  return a.rec_ && a.rec_->requested && a.rec_->arrived;
}

// An invalid or negative radius searches an empty box; the default 5 looks 5 units sideways and 10
// up and down.
bool NavMeshSystem::nearestPoint(glm::vec3 p, glm::vec3& out, float searchRadius) const {
  dtPolyRef ref = 0;
  const float r = positive(searchRadius);
  return impl_->nearest(p, {r, 2.0f * r, r}, ref, out);
}

// False with no corners means no route; false with corners means a partial one.
bool NavMeshSystem::findPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const {
  corners.clear();
  const Impl& m = *impl_;
  dtPolyRef startRef = 0, endRef = 0;
  glm::vec3 start, end;
  if (!m.nearest(from, {2, 4, 2}, startRef, start) || !m.nearest(to, {4, 8, 4}, endRef, end))
    return false;
  constexpr int kMax = 512;
  std::vector<dtPolyRef> polys(kMax);
  int n = 0;
  if (dtStatusFailed(m.query->findPath(startRef, endRef, &start.x, &end.x, &m.filter, polys.data(),
                                       &n, kMax)) ||
      n == 0)
    return false;
  // Detour ends a partial path at the polygon nearest the goal, so the end point is moved onto
  // that polygon before the corners are worked out.
  const bool complete = polys[n - 1] == endRef;
  if (!complete) m.query->closestPointOnPoly(polys[n - 1], &to.x, &end.x, nullptr);
  std::vector<float> straight(kMax * 3);
  int count = 0;
  m.query->findStraightPath(&start.x, &end.x, polys.data(), n, straight.data(), nullptr, nullptr,
                            &count, kMax);
  for (int i = 0; i < count; ++i)
    corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  return complete;
}

}  // namespace sc
