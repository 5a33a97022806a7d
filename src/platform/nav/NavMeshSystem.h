#pragma once
// The navigation of a World: the mesh built from the scene's NavSurfaces, the path queries on
// it and the Detour crowd that steers every NavAgent. Made on first use by the first surface or
// agent that is enabled; the World owns it.
//
// The mesh is (re)built at the start of the first frame after surfaces come or go, from the
// colliders in the scene at that moment: read from the baked or cached meshes when one has the
// same input, else built. With building in the background (the windowed game) that build runs on
// a worker thread and agents and path queries wait for it; without (headless runs, tests) it is
// made at once, so every run steps the same frames. Agents move in fixed steps, after the physics
// step when both exist.
#include "platform/nav/NavSettings.h"
#include "platform/scene/World.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace sc {

class NavAgent;

class NavMeshSystem : public WorldSystem {
public:
  explicit NavMeshSystem(World& world);
  ~NavMeshSystem() override;

  void beginFrame() override;
  void fixedStep(double dt) override;

  const NavSettings& settings() const;
  void setSettings(const NavSettings& s);  // the mesh is rebuilt at the next frame
  void surfacesChanged();
  // Builds the mesh now; false (and one log line) when none could be made.
  bool rebuild();
  // Process-wide: whether a mesh that is neither baked nor cached is built on a worker thread.
  static void setBuildInBackground(bool on);
  static bool buildInBackground();
  // True while a background build is under way.
  bool building() const;
  bool ready() const;
  int polygonCount() const;
  std::size_t agentCount() const;

  // Corners of the shortest way along the mesh from one point to another, both first put on the
  // mesh. False when either point is off the mesh or the way only gets part of the way there
  // (corners then lead as close as the mesh allows).
  bool findPath(glm::vec3 from, glm::vec3 to, std::vector<glm::vec3>& corners) const;
  // The nearest point of the mesh within searchRadius (sideways; twice that up and down).
  bool nearestPoint(glm::vec3 p, glm::vec3& out, float searchRadius = 5.0f) const;

private:
  friend class NavAgent;
  void add(NavAgent& a);
  void remove(NavAgent& a);
  float remainingDistance(const NavAgent& a) const;
  bool onMesh(const NavAgent& a) const;
  bool arrived(const NavAgent& a) const;
  void refresh();

  struct Impl;
  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sc
