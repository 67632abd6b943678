/*
 * Gathers level colliders into one vertex array and one index array. FromScene lists the
 * candidates, keeps those that pass Counts and hands them to AddCollider, which pairs a shape with
 * its object's pose for AddShape. Calling either Add method directly skips the filter.
 */
#include "kit/nav/NavGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeMesh.h"

namespace kit {

bool NavGeometry::Counts(const engine::Collider& collider, std::uint32_t layerMask) {
  const engine::GameObject* object = collider.gameObject();
  return collider.isActiveAndEnabled() && !collider.isTrigger && !collider.attachedRigidbody() &&
         (layerMask & (1u << object->layer())) != 0;
}

NavGeometry NavGeometry::FromScene(std::uint32_t layerMask, engine::GameObject* root) {
  NavGeometry geometry;
  std::vector<engine::Collider*> colliders = root ? root->GetComponentsInChildren<engine::Collider>()
                                                  : engine::GameObject::FindObjectsOfType<engine::Collider>();
  // Triangles are appended in the order the colliders are found, and the cache key hashes them in
  // that order, so a different order means a different key.
  for (engine::Collider* collider : colliders)
    if (Counts(*collider, layerMask)) geometry.AddCollider(*collider);
  return geometry;
}

void NavGeometry::AddCollider(const engine::Collider& collider) {
  AddShape(collider.Shape(), engine::PhysicsScene::PoseOf(*collider.gameObject()));
}

void NavGeometry::AddShape(const engine::ColliderShape& shape, const engine::Pose& pose) {
  engine::AppendShapeTriangles(shape, pose, vertices_, indices_);
}

}  // namespace kit
