/*
 * Sorts instances into float lists by shape and by whether both sides show, then draws each list
 * with one instanced call. The calls depend on their order: Clear, the Adds, Pack, the caller's
 * upload of the packed array, then Draw. Draw takes its offsets from Pack and its counts from the
 * lists, so the lists must not change in between.
 */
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
// A matrix attribute takes one location a column: four for the model, three for the normal matrix.
// The last part carries emission and gloss together and ends at 29 + 4 = 33, which is kFloats.
constexpr Part kParts[] = {{2, 0, 4},  {3, 4, 4},  {4, 8, 4},  {5, 12, 4}, {6, 16, 3},
                           {7, 19, 3}, {8, 22, 3}, {9, 25, 4}, {10, 29, 4}};

// Starting each draw at its own byte offset stands in for a base instance, so the pointers are set
// again for every list. The divisor of 1 moves them on once an instance, not once a vertex.
void PointAtInstances(size_t first) {
  constexpr auto stride = static_cast<GLsizei>(InstanceBatches::kFloats * sizeof(float));
  for (const Part& p : kParts) {
    glEnableVertexAttribArray(p.location);
    glVertexAttribPointer(
        p.location, p.size, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>((first + static_cast<std::uintptr_t>(p.offset)) * sizeof(float)));
    glVertexAttribDivisor(p.location, 1);
  }
}

}  // namespace

void InstanceBatches::Clear() {
  for (auto& list : shapes_) list.clear();
}

void InstanceBatches::Add(engine::PrimitiveMesh mesh, const Instance& instance, bool twoSided) {
  const auto shape = static_cast<size_t>(mesh);
  if (shape >= MeshCache::kShapes) return;
  std::vector<float>& list = shapes_[shape + (twoSided ? MeshCache::kShapes : 0)];
  list.insert(list.end(), instance.begin(), instance.end());
}

void InstanceBatches::Pack(std::vector<float>& frame) {
  for (size_t i = 0; i < shapes_.size(); ++i) {
    packedAt_[i] = frame.size();
    frame.insert(frame.end(), shapes_[i].begin(), shapes_[i].end());
  }
}

void InstanceBatches::Draw(const MeshCache& meshes, Sides sides) const {
  const size_t first = sides == Sides::Culled ? 0 : MeshCache::kShapes;
  if (sides == Sides::Culled) glEnable(GL_CULL_FACE);
  for (size_t i = first; i < first + MeshCache::kShapes; ++i) {
    // The two halves of the lists keep the same shape order, so the remainder gives the shape in
    // either.
    const auto shape = static_cast<engine::PrimitiveMesh>(i % MeshCache::kShapes);
    Draw(meshes, shape, packedAt_[i], shapes_[i].size() / kFloats);
  }
  glDisable(GL_CULL_FACE);
}

void InstanceBatches::Draw(const MeshCache& meshes, engine::PrimitiveMesh mesh, size_t first, size_t count) {
  if (count == 0 || !meshes.Bind(mesh)) return;
  PointAtInstances(first);
  meshes.DrawBound(mesh, static_cast<GLsizei>(count));
}

}  // namespace frontend
