// Path queries for any code (the scripted player's walk-to, AI, tools) on the
// navigation mesh of the current surface: the last NavMeshSurface enabled, or
// else the first active one found.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace kit {

class NavMeshSurface;

class Navigation {
 public:
  // Corners of the path from the mesh point nearest `from` to the one
  // nearest `to`, both ends included. True when the path reaches `to`;
  // false without a built mesh or a complete path (`corners` then leads as
  // close as the mesh allows, or is empty when either end is off the mesh).
  static bool FindPath(engine::Vec3 from, engine::Vec3 to, std::vector<engine::Vec3>& corners);
  // The mesh point nearest `p` within `maxDistance`; false when none.
  static bool SamplePosition(engine::Vec3 p, float maxDistance, engine::Vec3& out);

  // The surface queries go to; null when the scene has none.
  static NavMeshSurface* Current();
  static void SetCurrent(NavMeshSurface* surface);
};

}  // namespace kit
