/*
 * Turns a hit, a blast or a shot into a pool index and a pose, then spawns a copy there. The
 * surface's tag picks a row and the kind of attack picks the index within it; Show drops negative
 * indexes before any pool is looked up. A returned object still belongs to the pool, which may
 * take it back for a later spawn.
 */
#include "kit/effects/ImpactEffects.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace kit {

namespace {

// Points the forward axis along the normal; a zero normal has no direction and gives the identity.
engine::Quat FacingAway(engine::Vec3 normal) {
  engine::Vec3 n = normal.Normalized();
  if (n == engine::Vec3::Zero()) return engine::Quat::Identity();
  // LookRotation needs an up that is not parallel to the normal.
  engine::Vec3 up = std::fabs(n.y) > 0.99f ? engine::Vec3::Forward() : engine::Vec3::Up();
  return engine::Quat::LookRotation(n, up);
}

// A sphere of radius 0.01 stands in for a point test, and solid colliders tagged as water do not
// count.
bool UnderWater(engine::Vec3 point) {
  for (engine::Collider* c : engine::Physics::OverlapSphere(point, 0.01f))
    if (c->isTrigger && c->gameObject()->tag == ImpactEffects::kWaterTag) return true;
  return false;
}

}  // namespace

ObjectPool* ImpactEffects::Pool() {
  // The found pool is kept, and searched for again only if the reference becomes empty.
  if (!objectPool) objectPool.Reset(engine::GameObject::FindObjectOfType<ObjectPool>());
  return objectPool.Get();
}

engine::GameObject* ImpactEffects::Show(int index, engine::Vec3 position, engine::Quat rotation) {
  ObjectPool* pool = index >= 0 ? Pool() : nullptr;
  return pool ? pool->Spawn(index, position, rotation) : nullptr;
}

// The first row with exactly this tag wins, so a later duplicate has no effect.
const SurfaceEffects& ImpactEffects::SurfaceFor(const std::string& tag) const {
  for (const SurfaceEffects& s : surfaces)
    if (s.tag == tag) return s;
  return defaultSurface;
}

engine::GameObject* ImpactEffects::ExplosionEffect(engine::Vec3 position) {
  return Show(explosion, position, engine::Quat::Identity());
}

engine::GameObject* ImpactEffects::ImpactEffect(engine::Collider* collider, engine::Vec3 point,
                                                bool npcAttack, bool meleeAttack, engine::Vec3 normal) {
  if (!collider) return nullptr;
  const std::string& tag = collider->gameObject()->tag;
  if (npcAttack && tag == kPlayerTag) return nullptr;
  const SurfaceEffects& surface = SurfaceFor(tag);
  // With impact 3 and meleeImpact -1, a blade shows 3; marks have no such fallback.
  int index = meleeAttack && surface.meleeImpact >= 0 ? surface.meleeImpact : surface.impact;
  return Show(index, point, FacingAway(normal));
}

engine::GameObject* ImpactEffects::BulletMark(const engine::RaycastHit& hit, bool meleeAttack) {
  if (!hit.collider || hit.collider->isTrigger || hit.rigidbody) return nullptr;
  const SurfaceEffects& surface = SurfaceFor(hit.collider->gameObject()->tag);
  return Show(meleeAttack ? surface.meleeMark : surface.mark,
              hit.point + hit.normal.Normalized() * markOffset, FacingAway(hit.normal));
}

engine::GameObject* ImpactEffects::BulletTracer(engine::Vec3 direction, engine::Vec3 start, float distance,
                                                float swimDistance, bool fromPlayer) {
  engine::Vec3 dir = direction.Normalized();
  int index = !fromPlayer && npcTracer >= 0 ? npcTracer : tracer;
  if (index < 0 || dir == engine::Vec3::Zero()) return nullptr;
  // Equal distances give the same result in or out of water, so the overlap query is skipped for
  // them.
  float ahead = swimDistance != distance && UnderWater(start) ? swimDistance : distance;
  return Show(index, start + dir * ahead, engine::Quat::LookRotation(dir));
}

}  // namespace kit
