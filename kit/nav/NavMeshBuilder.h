// Recast's pipeline from triangles to Detour tile data: voxelise the
// walkable triangles, drop ledges and low ceilings, erode by the agent's
// radius, split into regions and trace them into convex polygons with a
// height detail mesh.
#pragma once

#include <string>

#include "kit/nav/NavMeshSettings.h"

namespace kit {

class NavGeometry;

struct NavMeshData {
  unsigned char* data = nullptr;  // allocated by Detour; hand it to dtNavMesh::init, or free it with dtFree
  int size = 0;
  int polygons = 0;
};

class NavMeshBuilder {
 public:
  // Very large levels get coarser cells so that the grid stays within this
  // many cells a side (and its polygons within Detour's 16-bit vertex limit).
  static constexpr int kMaxGridSide = 1500;

  // False with `error` set when nothing is walkable or Recast fails.
  static bool Build(const NavGeometry& geometry, NavMeshSettings& settings, NavMeshData& out,
                    std::string& error);
};

}  // namespace kit
