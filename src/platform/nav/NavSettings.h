#pragma once
// How the navigation mesh is built: the size of the voxels it is made from and the agent it is
// made for. Lengths in world units, angles in degrees.
namespace sc {

struct NavSettings {
  float cellSize = 0.3f;     // horizontal voxel size; grown for very large areas
  float cellHeight = 0.2f;   // vertical voxel size
  float agentRadius = 1.4f;  // the mesh keeps this far from walls and obstacles: a car-wide margin,
                             // so paths keep off kerbs and posts
  float agentHeight = 2.0f;  // clearance needed under overhangs
  float maxClimb = 0.4f;     // steps (kerbs) this high are walkable
  float maxSlope = 45.0f;    // steeper ground is not walkable
};

}  // namespace sc
