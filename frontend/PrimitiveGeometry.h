// Triangle lists for the engine's built-in shapes, sized as PrimitiveMesh
// says: a 1 m cube, a sphere 1 m across, a capsule and a cylinder 1 m across
// and 2 m tall, a 10 x 10 m plane facing up, all centred on the origin.
// Low-poly on purpose: the game's art is stylised.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace frontend {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;  // unit length, pointing out of the shape
};

// How finely the round shapes are cut.
struct Roundness {
  int segments = 16;  // around
  int rings = 8;      // from pole to pole of a sphere (made even)
};

// Three vertices per triangle, their corners in the order that makes a face
// seen from outside OpenGL's front face once drawn through the view, so that
// culling drops the faces turned away.
std::vector<MeshVertex> BuildPrimitive(engine::PrimitiveMesh mesh, Roundness roundness = {});

// Half the shape's size along each of its own axes at scale 1 (its bounding box), read off its triangles.
engine::Vec3 HalfExtents(engine::PrimitiveMesh mesh);

}  // namespace frontend
