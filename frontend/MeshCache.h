// The built-in shapes as indexed vertex arrays on the GPU (position and
// normal), made once when the GL context is up, plus a unit quad for billboards.
#pragma once

#include <array>

#include "engine/render/PrimitiveMesh.h"
#include "frontend/GlApi.h"
#include "frontend/PrimitiveGeometry.h"

namespace frontend {

class MeshCache {
 public:
  explicit MeshCache(Roundness roundness = {});
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  static constexpr size_t kShapes = 5;

  // Binds the shape's vertex array, so that the caller can point its
  // per-instance attributes (from location 2) at a buffer; false for an unknown shape.
  bool Bind(engine::PrimitiveMesh mesh) const;
  // Draws `instances` copies of the bound shape.
  void DrawBound(engine::PrimitiveMesh mesh, GLsizei instances) const;
  // The radius of a sphere round the origin holding the whole shape at scale 1.
  float Radius(engine::PrimitiveMesh mesh) const;
  // A quad from (-0.5, -0.5) to (0.5, 0.5) in x and y, facing -z: bound so that
  // the caller can add per-instance attributes (from location 2), then drawn.
  void BindQuad() const { glBindVertexArray(meshes_[kShapes].vao); }
  void DrawQuadInstanced(GLsizei instances) const;

 private:
  struct Mesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    float radius = 0;
  };
  std::array<Mesh, kShapes + 1> meshes_;  // the quad last
};

}  // namespace frontend
