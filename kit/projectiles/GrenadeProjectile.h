// A thrown grenade: a pooled physics body that bounces about until its fuse
// runs out (game time from activation), then blows up with the shared
// explosion pass, shows the explosion effect and goes back to its pool. Mines
// and barrels in the blast are reached through kit::Damageable like anything
// else.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/combat/Explosion.h"
#include "kit/effects/ImpactEffects.h"

namespace kit {

class GrenadeProjectile : public engine::Component {
  ENGINE_TYPE(GrenadeProjectile, engine::Component)
 public:
  float fuseTime = 2.0f;  // seconds from activation; the weapon shortens it for a cooked throw
  BlastConfig blast{6.0f, 150.0f};
  bool fromPlayer = true;
  engine::Ref<ImpactEffects> impactEffects;  // the scene's first when unset

  // Blows up now (once per throw).
  void Explode();
  bool exploded() const { return exploded_; }

  static void Describe(engine::TypeBuilder<GrenadeProjectile>& t) {
    t.Field("fuseTime", &GrenadeProjectile::fuseTime)
        .Field("blast", &GrenadeProjectile::blast)
        .Field("fromPlayer", &GrenadeProjectile::fromPlayer)
        .Field("impactEffects", &GrenadeProjectile::impactEffects)
        .Method("Explode", &GrenadeProjectile::Explode);
  }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
  bool exploded_ = false;
};

}  // namespace kit
