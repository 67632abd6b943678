// Mesh instances gathered for one pass and drawn with one instanced call per
// shape: the frame's hundreds of soldier parts, crates and walls cost a
// handful of draws instead of one each. An instance is kFloats floats:
//   0-15 model matrix (column major), 16-24 normal matrix, 25-28 colour,
//   29-31 emission, 32 gloss
// read by the surface shaders from attribute 2 on (see SceneShaders.h).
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
  using Instance = std::array<float, kFloats>;

  InstanceBatches();
  ~InstanceBatches();
  InstanceBatches(const InstanceBatches&) = delete;
  InstanceBatches& operator=(const InstanceBatches&) = delete;

  // Empties every list; their room stays for the next frame.
  void Clear();
  void Add(engine::PrimitiveMesh mesh, const Instance& instance);
  // Uploads and draws every shape's list with the bound program.
  void Draw(const MeshCache& meshes);
  // One instance on its own (translucent surfaces keep their order).
  void DrawOne(const MeshCache& meshes, engine::PrimitiveMesh mesh, const Instance& instance);

 private:
  void Draw(const MeshCache& meshes, engine::PrimitiveMesh mesh, const float* data, size_t count);

  std::array<std::vector<float>, MeshCache::kShapes> shapes_;
  GLuint vbo_ = 0;
};

}  // namespace frontend
