// An explosive barrel: damage wears down its hit points, and at zero it blows
// up with the shared explosion pass (hurting and pushing what it can see),
// shows the explosion effect and is destroyed. A barrel set off by another
// blast goes off `chainDelay` later, so a row of barrels goes up one after
// another; a barrel goes off once, so chains always end. The blast carries
// the attacker and from-player flag of the hit that set the barrel off.
//
// While the component is disabled (a level's barrels wait for play to start)
// the barrel takes no damage.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "kit/combat/Damageable.h"
#include "kit/combat/Explosion.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/props/HitPoints.h"

namespace kit {

class ExplosiveProp : public engine::Component, public Damageable {
  ENGINE_TYPE(ExplosiveProp, engine::Component)
 public:
  float hitPoints = 30.0f;
  BlastConfig blast{5.0f, 200.0f};
  engine::Vec3 blastOffset{0, 0.5f, 0};      // the blast's centre in the barrel's own space
  float chainDelay = 0.15f;                  // seconds; 0 goes off within the blast that set it off
  engine::Ref<ImpactEffects> impactEffects;  // the scene's first when unset

  void ApplyDamage(const DamageInfo& info) override;
  void ApplyDamage(float amount);
  // Blows up now, whatever its hit points (once).
  void Explode();
  bool exploded() const { return exploded_; }

  static void Describe(engine::TypeBuilder<ExplosiveProp>& t) {
    t.Field("hitPoints", &ExplosiveProp::hitPoints)
        .Field("blast", &ExplosiveProp::blast)
        .Field("blastOffset", &ExplosiveProp::blastOffset)
        .Field("chainDelay", &ExplosiveProp::chainDelay)
        .Field("impactEffects", &ExplosiveProp::impactEffects)
        .Method("ApplyDamage", static_cast<void (ExplosiveProp::*)(float)>(&ExplosiveProp::ApplyDamage))
        .Method("Explode", &ExplosiveProp::Explode);
  }

 protected:
  void Awake() override { health_.value = hitPoints; }

 private:
  engine::Routine ExplodeAfter(float seconds);

  HitPoints health_;
  engine::Ref<engine::GameObject> setOffBy_;
  bool setOffByPlayer_ = false;
  bool exploded_ = false;
};

}  // namespace kit
