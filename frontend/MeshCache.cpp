#include "frontend/MeshCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "frontend/PrimitiveGeometry.h"

namespace frontend {

namespace {

std::vector<MeshVertex> Quad() {
  const engine::Vec3 n{0, 0, -1};
  return {{{-0.5f, -0.5f, 0}, n}, {{0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n},
          {{-0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n},  {{-0.5f, 0.5f, 0}, n}};
}

}  // namespace

MeshCache::MeshCache() {
  for (size_t i = 0; i < meshes_.size(); ++i) {
    const std::vector<MeshVertex> vertices =
        i < kShapes ? BuildPrimitive(static_cast<engine::PrimitiveMesh>(i)) : Quad();
    Mesh& mesh = meshes_[i];
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    mesh.count = static_cast<GLsizei>(vertices.size());
    for (const MeshVertex& v : vertices) mesh.radius = std::max(mesh.radius, v.position.Magnitude());
  }
  glBindVertexArray(0);
}

MeshCache::~MeshCache() {
  for (Mesh& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteVertexArrays(1, &mesh.vao);
  }
}

bool MeshCache::Bind(engine::PrimitiveMesh mesh) const {
  const auto index = static_cast<size_t>(mesh);
  if (index >= kShapes) return false;
  glBindVertexArray(meshes_[index].vao);
  return true;
}

void MeshCache::DrawBound(engine::PrimitiveMesh mesh, GLsizei instances) const {
  glDrawArraysInstanced(GL_TRIANGLES, 0, meshes_[static_cast<size_t>(mesh)].count, instances);
}

float MeshCache::Radius(engine::PrimitiveMesh mesh) const {
  const auto index = static_cast<size_t>(mesh);
  return index < kShapes ? meshes_[index].radius : 0.0f;
}

void MeshCache::DrawQuadInstanced(GLsizei instances) const {
  glDrawArraysInstanced(GL_TRIANGLES, 0, meshes_[kShapes].count, instances);
}

}  // namespace frontend
