#include "frontend/InstanceBatches.h"

#include <cstdint>

namespace frontend {

namespace {

// Attribute location, first float and width of each part of an instance.
struct Part {
  GLuint location;
  int offset;
  int size;
};
constexpr Part kParts[] = {{2, 0, 4},  {3, 4, 4},  {4, 8, 4},  {5, 12, 4}, {6, 16, 3},
                           {7, 19, 3}, {8, 22, 3}, {9, 25, 4}, {10, 29, 4}};

void PointAtInstances() {
  constexpr auto stride = static_cast<GLsizei>(InstanceBatches::kFloats * sizeof(float));
  for (const Part& p : kParts) {
    glEnableVertexAttribArray(p.location);
    glVertexAttribPointer(p.location, p.size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(static_cast<std::uintptr_t>(p.offset) * sizeof(float)));
    glVertexAttribDivisor(p.location, 1);
  }
}

}  // namespace

InstanceBatches::InstanceBatches() { glGenBuffers(1, &vbo_); }

InstanceBatches::~InstanceBatches() { glDeleteBuffers(1, &vbo_); }

void InstanceBatches::Clear() {
  for (auto& list : shapes_) list.clear();
}

void InstanceBatches::Add(engine::PrimitiveMesh mesh, const Instance& instance) {
  const auto index = static_cast<size_t>(mesh);
  if (index < shapes_.size()) shapes_[index].insert(shapes_[index].end(), instance.begin(), instance.end());
}

void InstanceBatches::Draw(const MeshCache& meshes) {
  for (size_t i = 0; i < shapes_.size(); ++i)
    Draw(meshes, static_cast<engine::PrimitiveMesh>(i), shapes_[i].data(), shapes_[i].size() / kFloats);
}

void InstanceBatches::DrawOne(const MeshCache& meshes, engine::PrimitiveMesh mesh, const Instance& instance) {
  Draw(meshes, mesh, instance.data(), 1);
}

void InstanceBatches::Draw(const MeshCache& meshes, engine::PrimitiveMesh mesh, const float* data, size_t count) {
  if (count == 0 || !meshes.Bind(mesh)) return;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each time, so the driver need not wait for the last draw to read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * kFloats * sizeof(float)), data, GL_STREAM_DRAW);
  PointAtInstances();
  meshes.DrawBound(mesh, static_cast<GLsizei>(count));
}

}  // namespace frontend
