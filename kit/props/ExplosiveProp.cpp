#include "kit/props/ExplosiveProp.h"

#include "engine/core/GameObject.h"
#include "kit/effects/ImpactEffects.h"

namespace kit {

void ExplosiveProp::ApplyDamage(float amount) { ApplyDamage(PlainDamage(amount)); }

void ExplosiveProp::ApplyDamage(const DamageInfo& info) {
  if (!isActiveAndEnabled() || !health_.Take(info.amount)) return;
  // Whoever set the barrel off owns its blast: a barrel the player shot hurts as the player's.
  setOffBy_ = info.attacker;
  setOffByPlayer_ = info.fromPlayer;
  if (info.explosion && chainDelay > 0)
    StartRoutine("ExplodeAfter", ExplodeAfter(chainDelay));
  else
    Explode();
}

engine::Routine ExplosiveProp::ExplodeAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  Explode();
}

void ExplosiveProp::Explode() {
  if (exploded_) return;
  // Latched before the pass: the pass may reach other barrels whose blasts reach this one.
  exploded_ = true;
  health_.spent = true;
  engine::Vec3 center = transform().TransformPoint(blastOffset);
  ExplosionSettings settings = blast.At(center, gameObject());
  settings.attacker = setOffBy_;
  settings.fromPlayer = setOffByPlayer_;
  Explosion::Detonate(settings);
  if (!impactEffects) impactEffects.Reset(engine::GameObject::FindObjectOfType<ImpactEffects>());
  if (ImpactEffects* effects = impactEffects.Get()) effects->ExplosionEffect(center);
  engine::GameObject::Destroy(gameObject());
}

}  // namespace kit
