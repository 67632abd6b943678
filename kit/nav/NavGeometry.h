// The triangles a navigation mesh is built from: a level's static colliders
// (boxes, spheres, capsules without a rigid body, not triggers) in world
// space. Rigid bodies move, triggers are not solid, and characters (player
// and NPCs) are left out by layer, so none of them carve the mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "kit/combat/PhysicsLayers.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace kit {

class NavGeometry {
 public:
  // The player, NPCs and Ignore Raycast are not level geometry.
  static constexpr std::uint32_t kDefaultLayers = layers::kLevelGeometry;

  // The static colliders of the loaded scenes' active objects on `layerMask`,
  // or only those under `root` when it is given.
  static NavGeometry FromScene(std::uint32_t layerMask, engine::GameObject* root = nullptr);

  // True for a collider that belongs in the mesh: enabled on an active
  // object, solid, without a rigid body, on `layerMask`.
  static bool Counts(const engine::Collider& collider, std::uint32_t layerMask);

  void AddCollider(const engine::Collider& collider);
  void AddShape(const engine::ColliderShape& shape, const engine::Pose& pose);

  const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
  const std::vector<int>& indices() const { return indices_; }      // three per triangle
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  bool empty() const { return indices_.empty(); }

 private:
  std::vector<float> vertices_;
  std::vector<int> indices_;
};

}  // namespace kit
