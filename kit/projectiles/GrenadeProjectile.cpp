/*
 * Counts game time from activation and detonates at fuseTime. Update and outside callers share
 * Explode, which exploded_ limits to one blast until OnEnable rearms a reused grenade.
 */
#include "kit/projectiles/GrenadeProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"

namespace kit {

void GrenadeProjectile::OnEnable() {
  age_ = 0;
  exploded_ = false;
}

void GrenadeProjectile::Update() {
  age_ += engine::Time::deltaTime();
  if (age_ >= fuseTime) Explode();
}

void GrenadeProjectile::Explode() {
  if (exploded_) return;
  // Set before Detonate, so a call to Explode from within the blast returns at once.
  exploded_ = true;
  ExplosionSettings settings = blast.At(transform().position(), gameObject());
  settings.fromPlayer = fromPlayer;
  Explosion::Detonate(settings);
  if (!impactEffects) impactEffects.Reset(engine::GameObject::FindObjectOfType<ImpactEffects>());
  if (ImpactEffects* effects = impactEffects.Get()) effects->ExplosionEffect(settings.center);
  ObjectPool::Release(gameObject());
}

}  // namespace kit
