/*
 * Passes a hit on one body part to the health that owner() finds; brain() starts from that same
 * health.
 */
#include "kit/npc/NpcHitZone.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcHealth.h"

namespace kit {

NpcHealth* NpcHitZone::owner() const {
  if (NpcHealth* h = health.Get()) return h;
  return gameObject()->GetComponentInParent<NpcHealth>();
}

NpcBrain* NpcHitZone::brain() const {
  NpcHealth* h = owner();
  return h ? h->GetComponent<NpcBrain>() : nullptr;
}

void NpcHitZone::ApplyDamage(const DamageInfo& info) {
  NpcHealth* h = owner();
  // A NaN, infinite, zero or negative multiplier drops the hit whole; 2 turns 30 damage into 60.
  if (!h || !std::isfinite(damageMultiplier) || damageMultiplier <= 0) return;
  DamageInfo scaled = info;
  scaled.amount = info.amount * damageMultiplier;
  h->ApplyDamage(scaled);
}

}  // namespace kit
