// Mesh instances gathered for one pass and drawn with one instanced call per
// shape: the frame's hundreds of soldier parts, crates and walls cost a
// handful of draws instead of one each. Every pass of a frame packs its
// lists into one array the caller uploads once (a buffer written again while
// a software renderer still reads it makes the driver wait for the drawing
// to finish). An instance is kFloats floats:
//   0-15 model matrix (column major), 16-24 normal matrix, 25-28 colour,
//   29-31 emission, 32 gloss
// read by the surface shaders from attribute 2 on (see SceneShaders.h).
// Closed shapes seen from outside are drawn with their far faces culled: a
// software renderer then sets up, bins and shades half the triangles. Flat
// planes, mirrored instances and shapes the camera stands in show both sides.
#pragma once

#include <array>
#include <vector>

#include "engine/render/PrimitiveMesh.h"
#include "frontend/GlApi.h"
#include "frontend/MeshCache.h"

namespace frontend {

class InstanceBatches {
 public:
  static constexpr size_t kFloats = 33;
  static constexpr size_t kGloss = 32;
  using Instance = std::array<float, kFloats>;

  // Empties every list; their room stays for the next frame.
  void Clear();
  void Add(engine::PrimitiveMesh mesh, const Instance& instance, bool twoSided);
  // Appends every list to the frame's array, noting where each starts.
  void Pack(std::vector<float>& frame);
  enum class Sides { Culled, Both };
  // Draws the shapes' lists of closed shapes seen from outside (culled) or of
  // those showing both sides with the bound program, from the frame's array
  // uploaded to the bound array buffer; leaves culling off.
  void Draw(const MeshCache& meshes, Sides sides) const;
  // `count` instances of `mesh` from float `first` of the bound array buffer.
  static void Draw(const MeshCache& meshes, engine::PrimitiveMesh mesh, size_t first, size_t count);

 private:
  // One list a shape with culling, then one a shape without.
  std::array<std::vector<float>, 2 * MeshCache::kShapes> shapes_;
  std::array<size_t, 2 * MeshCache::kShapes> packedAt_{};
};

}  // namespace frontend
