#pragma once
// Builds a Detour navigation mesh from triangles with Recast (one tile). The triangles marked
// walkable become the mesh, minus what the others (obstacles) cover or leave too little room
// under.
#include "platform/nav/NavSettings.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class dtNavMesh;

namespace sc {

struct NavInput {
  std::vector<glm::vec3> vertices;  // world space
  std::vector<int> triangles;       // three indices each, wound so the normal points out
  std::vector<bool> walkable;       // one per triangle
};

struct NavMeshDeleter {
  void operator()(dtNavMesh* m) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

// Null and a one-line reason in note when nothing could be built; a mesh that was built with
// coarser cells than asked for comes with a note saying so.
NavMeshPtr buildNavMesh(const NavInput& input, const NavSettings& settings, std::string& note);

}  // namespace sc
