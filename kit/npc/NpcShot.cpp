/*
 * Works out where a shot ended and whether it struck the player by reading `hit`, which must still
 * be alive then.
 */
#include "kit/npc/NpcShot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "kit/effects/ImpactEffects.h"

namespace kit {

engine::Vec3 NpcShot::End() const { return hit ? hit->point : muzzle + direction * range; }

bool NpcShot::HitPlayer() const {
  return hit && hit->collider && hit->collider->gameObject()->tag == ImpactEffects::kPlayerTag;
}

}  // namespace kit
