/*
 * Answers game code's queries through the current PhysicsScene. Each query first has pending
 * changes pushed by Synced, then asks the world, and last has the scene turn the answer back into
 * engine terms. No state is kept here between calls.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsScene.h"

namespace engine {

// Has to run before the world is asked, which would otherwise answer from the poses last pushed.
PhysicsScene* Physics::Synced(std::uint32_t layers) {
  PhysicsScene* scene = PhysicsScene::Current();
  if (scene) scene->SyncTransforms(layers);
  return scene;
}

Vec3 Physics::gravity() {
  PhysicsScene* scene = PhysicsScene::Current();
  return scene ? scene->world().Gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(Vec3 acceleration) {
  // Without a scene the value is dropped, and gravity() goes on giving the default.
  if (PhysicsScene* scene = PhysicsScene::Current()) scene->world().SetGravity(acceleration);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
  // A ray meets only colliders on its layers: the others may wait.
  PhysicsScene* scene = Synced(layerMask);
  // A null scene ends the expression before Report, so `hit` stays as the caller left it.
  return scene && scene->Report(scene->world().Raycast(origin, direction, maxDistance, layerMask), hit);
}

bool Physics::Linecast(Vec3 start, Vec3 end, std::uint32_t layerMask) {
  RaycastHit ignored;
  return Linecast(start, end, ignored, layerMask);
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, std::uint32_t layerMask) {
  PhysicsScene* scene = Synced(layerMask);
  return scene && scene->Report(scene->world().Linecast(start, end, layerMask), hit);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         std::uint32_t layerMask) {
  // Called without a mask, Synced falls back to ~0u and so covers changes on every layer, not just
  // those in `layerMask`.
  PhysicsScene* scene = Synced();
  return scene &&
         scene->Report(scene->world().SphereCast(origin, radius, direction, maxDistance, layerMask), hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask) {
  std::vector<Collider*> found;
  OverlapSphere(center, radius, found, layerMask);
  return found;
}

void Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask) {
  // Cleared ahead of the scene check, so a list reused from an earlier call comes back empty even
  // without a scene.
  out.clear();
  PhysicsScene* scene = Synced();
  if (!scene) return;
  // The id list belongs to the scene and is shared between calls, so its ids are turned into
  // colliders at once and not held on to.
  std::vector<ColliderId>& ids = scene->overlapScratch();
  scene->world().OverlapSphere(center, radius, layerMask, ids);
  for (ColliderId id : ids) out.push_back(scene->ColliderOf(id));
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (PhysicsScene* scene = PhysicsScene::Current()) scene->IgnoreCollision(a, b, ignore);
}

}  // namespace engine
