// Something that breaks (a crate, a bottle, a window): damage wears down its
// hit points, and at zero it is replaced by its broken version, whose pieces
// fly off along the blow, and destroyed.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "kit/combat/Damageable.h"
#include "kit/props/HitPoints.h"

namespace kit {

class BreakableProp : public engine::Component, public Damageable {
  ENGINE_TYPE(BreakableProp, engine::Component)
 public:
  float hitPoints = 20.0f;
  std::shared_ptr<const engine::Template>
      brokenPrefab;         // pieces placed at the prop's pose; none leaves nothing
  float pieceSpeed = 2.0f;  // m/s given to each piece along the blow (outwards for a blast)

  void ApplyDamage(const DamageInfo& info) override;
  void ApplyDamage(float amount);
  bool broken() const { return health_.spent; }

  static void Describe(engine::TypeBuilder<BreakableProp>& t) {
    t.Field("hitPoints", &BreakableProp::hitPoints)
        .Field("brokenPrefab", &BreakableProp::brokenPrefab)
        .Field("pieceSpeed", &BreakableProp::pieceSpeed)
        .Method("ApplyDamage", static_cast<void (BreakableProp::*)(float)>(&BreakableProp::ApplyDamage));
  }

 protected:
  void Awake() override { health_.value = hitPoints; }

 private:
  void Break(const DamageInfo& info);

  HitPoints health_;
};

}  // namespace kit
