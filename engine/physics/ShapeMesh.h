// A collider's shape as a closed triangle mesh in world space, for tools that
// need geometry rather than queries (navigation mesh building). Boxes come out
// exact; spheres and capsules as hulls of a few dozen surface points. The
// scaling rules are the physics world's own (see ColliderShape).
#pragma once

#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Appends the shape's triangles at `pose` to `vertices` (x, y, z per vertex)
// and `indices` (three per triangle, ordered so that the cross product of
// (b - a) and (c - a) points out of the shape, as navigation builders expect).
void AppendShapeTriangles(const ColliderShape& shape, const Pose& pose, std::vector<float>& vertices,
                          std::vector<int>& indices);

}  // namespace engine
