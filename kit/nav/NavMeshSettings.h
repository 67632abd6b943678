// The agent a navigation mesh is built for, and the voxel grid it is built on.
// Lengths in metres, angles in degrees.
#pragma once

namespace kit {

struct NavMeshSettings {
  float agentRadius = 0.4f;     // walls are kept this far from every path
  float agentHeight = 1.8f;     // lower overhangs are not walkable
  float agentMaxClimb = 0.45f;  // steps up to this height are walked over
  float agentMaxSlope = 45.0f;  // steeper surfaces are not walkable
  float cellSize = 0.2f;        // voxel width; raised for very large levels
  float cellHeight = 0.1f;      // voxel height
};

}  // namespace kit
