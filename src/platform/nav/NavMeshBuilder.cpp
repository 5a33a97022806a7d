/*
 * Takes marked triangles through Recast's stages to a single Detour tile: slope test, voxel grid,
 * filters, regions, contours, polygons and height detail. Each stage reads what the one before it
 * wrote, so their order is fixed. A failure returns null with a reason in error, while coarser
 * cells leave a note there and the build goes on. The intermediate Recast objects are released on
 * every return, and the finished mesh belongs to the caller.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sc {

void NavMeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }

namespace {

// Big open maps would need a huge voxel grid; past this many cells they get coarser cells.
constexpr double kMaxCells = 4.0e6;
// Detour's query filters pass a polygon only if its flags share a bit with their include mask, so
// walkable polygons need at least one bit set.
constexpr unsigned short kWalkFlag = 1;

// Frees a Recast object at the end of the scope, early returns included. It must not be copied, or
// both copies would free the same pointer.
template <class T, void (*Free)(T*)> struct Owned {
  T* p;
  ~Owned() { Free(p); }
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

std::string metres(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

NavMeshPtr buildNavMesh(const NavInput& in, const NavSettings& s, std::string& error) {
  const std::size_t ntris = in.triangles.size() / 3;
  // Checked up front, because the loops below and Recast use the indices unchecked.
  for (int i : in.triangles)
    if (i < 0 || static_cast<std::size_t>(i) >= in.vertices.size()) {
      error = "a triangle refers to a vertex that does not exist";
      return nullptr;
    }
  std::vector<float> verts;
  verts.reserve(in.vertices.size() * 3);
  for (const glm::vec3& v : in.vertices) {
    // A NaN or infinity would spoil the bounds and with them the grid size.
    if (!finite(v)) {
      error = "a vertex is not a number";
      return nullptr;
    }
    verts.insert(verts.end(), {v.x, v.y, v.z});
  }
  // Every triangle starts as an obstacle and is still rasterized, so it can block the space above
  // walkable ground.
  std::vector<unsigned char> areas(ntris, RC_NULL_AREA);
  float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
  bool anyWalkable = false;
  for (std::size_t t = 0; t < ntris; ++t) {
    // A triangle with no entry in walkable counts as an obstacle.
    if (t >= in.walkable.size() || !in.walkable[t]) continue;
    const glm::vec3 a = in.vertices[in.triangles[t * 3]], b = in.vertices[in.triangles[t * 3 + 1]],
                    c = in.vertices[in.triangles[t * 3 + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    // A triangle without area has no normal to test, and normalizing it would divide by zero.
    if (glm::length(n) < 1e-12f) continue;
    // The unit normal's y is the cosine of the slope. With maxSlope 45 the limit is about 0.71: a
    // 30 degree ramp (0.87) passes, a wall (0) and a ceiling (-1) do not.
    if (glm::normalize(n).y < std::cos(glm::radians(s.maxSlope))) continue;
    areas[t] = RC_WALKABLE_AREA;
    anyWalkable = true;
    // Only walkable triangles stretch the bounds, so distant obstacles do not enlarge the grid.
    for (const glm::vec3& v : {a, b, c})
      for (int k = 0; k < 3; ++k) {
        bmin[k] = std::min(bmin[k], v[k]);
        bmax[k] = std::max(bmax[k], v[k]);
      }
  }
  if (!anyWalkable) {
    error = "nothing is marked walkable";
    return nullptr;
  }
  // Gives a flat floor some volume, and enough height above it for low obstacles overhead to be
  // voxelized.
  bmin[1] -= 1.0f;
  bmax[1] += s.agentHeight + 1.0f;

  rcConfig cfg{};
  cfg.cs = std::max(s.cellSize, 0.05f);
  cfg.ch = std::max(s.cellHeight, 0.05f);
  const double area = double(bmax[0] - bmin[0]) * double(bmax[2] - bmin[2]);
  // For example, 1000 by 1000 m at 0.2 m would be 25 million cells, so the width becomes
  // sqrt(1000000 / 4000000) = 0.5 m.
  if (area / (double(cfg.cs) * cfg.cs) > kMaxCells) {
    cfg.cs = static_cast<float>(std::sqrt(area / kMaxCells));
    error = "the walkable area is large, so its cells are " + metres(cfg.cs) + " wide";
  }
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so the voxels err towards too little room.
  // With 0.2 m cells, a radius of 0.5 becomes 3 cells and a climb of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  // Recast wants this in cells: 12 m is 24 cells at 0.5 m.
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas are counted in cells, so coarser cells also raise the smallest patch of ground
  // that is kept.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  Owned<rcHeightfield, rcFreeHeightField> solid{rcAllocHeightfield()};
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                           cfg.ch) ||
      !rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(in.vertices.size()),
                            in.triangles.data(), areas.data(), static_cast<int>(ntris), *solid,
                            cfg.walkableClimb)) {
    error = "the voxel grid could not be made";
    return nullptr;
  }
  // This pass can make low obstacles walkable where they adjoin walkable ground. The next two only
  // take marks away, so they must follow it.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
  Owned<rcContourSet, rcFreeContourSet> contours{rcAllocContourSet()};
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
  // The chain stops at the first step that fails. Erosion has to come before the distance field
  // and regions, so that the mesh keeps the agent's centre a radius away from walls and edges.
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh) ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *dmesh)) {
    error = "Recast could not build the mesh";
    return nullptr;
  }
  // Erosion and the filters can remove all the ground, for instance on a ledge narrower than the
  // agent.
  if (pmesh->npolys == 0) {
    error = "the walkable surfaces leave no room for an agent";
    return nullptr;
  }
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the voxel counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // Detour polygons index their vertices with 16 bits, so a tile with 65535 or more is refused.
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "the mesh is too large for one tile (" + std::to_string(pmesh->nverts) + " vertices)";
    return nullptr;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  // On success the mesh owns data and frees it with itself; after a failure it is still ours to
  // free.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "Detour could not take the mesh";
    return nullptr;
  }
  return mesh;
}

}  // namespace sc
