// Fruit (or a sign, a lamp) hanging in the level: a hit that uses up its hit
// points lets it go. It leaves its parent and falls under physics: its
// Rigidbody is switched on and made dynamic (one is added if it has none) and
// gets a nudge along the blow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/combat/Damageable.h"
#include "kit/props/HitPoints.h"

namespace kit {

class FallingFruit : public engine::Component, public Damageable {
  ENGINE_TYPE(FallingFruit, engine::Component)
 public:
  float hitPoints = 1.0f;
  float nudgeSpeed = 1.0f;  // m/s along the blow when it lets go

  void ApplyDamage(const DamageInfo& info) override;
  void ApplyDamage(float amount);
  bool fallen() const { return health_.spent; }

  static void Describe(engine::TypeBuilder<FallingFruit>& t) {
    t.Field("hitPoints", &FallingFruit::hitPoints)
        .Field("nudgeSpeed", &FallingFruit::nudgeSpeed)
        .Method("ApplyDamage", static_cast<void (FallingFruit::*)(float)>(&FallingFruit::ApplyDamage));
  }

 protected:
  void Awake() override { health_.value = hitPoints; }

 private:
  void Fall(const DamageInfo& info);

  HitPoints health_;
};

}  // namespace kit
