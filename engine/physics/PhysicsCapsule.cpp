// The character queries of the Physics facade (see PhysicsWorldCapsule.cpp).
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

bool Physics::CapsuleCast(Vec3 center, float radius, float height, Vec3 direction, RaycastHit& hit,
                          float maxDistance, std::uint32_t layerMask) {
  PhysicsScene* scene = Synced();
  // Without a scene, or on a miss, the result is false and `hit` keeps its old contents, since
  // Report writes it only for a real hit.
  return scene &&
         scene->Report(scene->world().CapsuleCast(center, radius, height, direction, maxDistance, layerMask),
                       hit);
}

Vec3 Physics::CapsuleDepenetration(Vec3 center, float radius, float height, std::uint32_t layerMask) {
  PhysicsScene* scene = Synced();
  // With no scene the answer is the zero vector, so callers need no check first.
  return scene ? scene->world().CapsuleDepenetration(center, radius, height, layerMask) : Vec3::Zero();
}

}  // namespace engine
