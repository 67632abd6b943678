// A body part of an NPC on a child collider (head, limbs): damage to it goes
// to the NPC's health times `damageMultiplier` (2 for the head).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/combat/Damageable.h"

namespace kit {

class NpcBrain;
class NpcHealth;

class NpcHitZone : public engine::Component, public Damageable {
  ENGINE_TYPE(NpcHitZone, engine::Component)
 public:
  engine::Ref<NpcHealth> health;  // null: the nearest NpcHealth up the tree
  float damageMultiplier = 1.0f;

  void ApplyDamage(const DamageInfo& info) override;
  // The brain of the NPC this part belongs to (the weapon only hurts NPCs whose brain is on).
  NpcBrain* brain() const;
  NpcHealth* owner() const;

  static void Describe(engine::TypeBuilder<NpcHitZone>& t) {
    t.Field("health", &NpcHitZone::health).Field("damageMultiplier", &NpcHitZone::damageMultiplier);
  }
};

}  // namespace kit
