/*
 * Builds every shape once as an indexed mesh in GPU buffers, then serves draws from them. The
 * constructor turns each triangle list into distinct vertices and indices, uploads both and
 * records the index count and bounding radius. Shapes sit at their enum value and the quad in the
 * slot after them. Drawing takes two steps, binding and then the instanced call, so that the
 * caller can attach its instance attributes in between. Construction and destruction both need the
 * GL context current.
 */
#include "frontend/MeshCache.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "frontend/PrimitiveGeometry.h"

namespace frontend {

namespace {

// Wound counter-clockwise in x and y, which is the front face for a camera looking along +z.
std::vector<MeshVertex> Quad() {
  const engine::Vec3 n{0, 0, -1};
  return {{{-0.5f, -0.5f, 0}, n}, {{0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n},
          {{-0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n},  {{-0.5f, 0.5f, 0}, n}};
}

// The shape's distinct vertices and the triangles over them: a software
// renderer shades each distinct vertex of a draw once, where a plain list
// has it shaded for every triangle that shares it.
struct Indexed {
  std::vector<MeshVertex> vertices;
  std::vector<GLushort> indices;
};

// Vertices merge only when position and normal match exactly, so hard edges survive: a cube's 36
// corners become 24 vertices, since each face keeps its own normals. Indices are 16 bits wide, so
// a shape must stay within 65536 distinct vertices.
Indexed Index(const std::vector<MeshVertex>& triangles) {
  Indexed out;
  auto key = [](const MeshVertex& v) {
    return std::array<float, 6>{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
  };
  std::map<std::array<float, 6>, GLushort> seen;
  for (const MeshVertex& v : triangles) {
    // A new vertex is given the next free index; a repeated one keeps the index from its first
    // appearance.
    auto [it, added] = seen.try_emplace(key(v), static_cast<GLushort>(out.vertices.size()));
    if (added) out.vertices.push_back(v);
    out.indices.push_back(it->second);
  }
  return out;
}

}  // namespace

MeshCache::MeshCache(Roundness roundness) {
  for (size_t i = 0; i < meshes_.size(); ++i) {
    const Indexed shape =
        Index(i < kShapes ? BuildPrimitive(static_cast<engine::PrimitiveMesh>(i), roundness) : Quad());
    const std::vector<MeshVertex>& vertices = shape.vertices;
    Mesh& mesh = meshes_[i];
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    // The vertex array must be bound first: it remembers the element buffer bound after it, and
    // each attribute pointer records the array buffer bound when it is set.
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.indices.size() * sizeof(GLushort)),
                 shape.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    mesh.count = static_cast<GLsizei>(shape.indices.size());
    // The farthest vertex from the origin sets the radius: about 0.87 for the unit cube's corners.
    for (const MeshVertex& v : vertices) mesh.radius = std::max(mesh.radius, v.position.Magnitude());
  }
  // Keeps later buffer setup from changing the last mesh's vertex array.
  glBindVertexArray(0);
}

MeshCache::~MeshCache() {
  for (Mesh& mesh : meshes_) {
    glDeleteBuffers(1, &mesh.ebo);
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

// Has no range check of its own, so Bind must have returned true for the same mesh. The null
// pointer means the start of the bound element buffer.
void MeshCache::DrawBound(engine::PrimitiveMesh mesh, GLsizei instances) const {
  glDrawElementsInstanced(GL_TRIANGLES, meshes_[static_cast<size_t>(mesh)].count, GL_UNSIGNED_SHORT, nullptr,
                          instances);
}

float MeshCache::Radius(engine::PrimitiveMesh mesh) const {
  const auto index = static_cast<size_t>(mesh);
  return index < kShapes ? meshes_[index].radius : 0.0f;
}

// BindQuad must come first, as this draws from whichever vertex array is bound.
void MeshCache::DrawQuadInstanced(GLsizei instances) const {
  glDrawElementsInstanced(GL_TRIANGLES, meshes_[kShapes].count, GL_UNSIGNED_SHORT, nullptr, instances);
}

}  // namespace frontend
