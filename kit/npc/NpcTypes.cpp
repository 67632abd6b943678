/*
 * Adds the NPC component types to the one global type registry; a new NPC component needs its own
 * line here to be registered with them.
 */
#include "kit/npc/NpcTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/npc/NpcAttack.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcGunfire.h"
#include "kit/npc/NpcHealth.h"
#include "kit/npc/NpcHitZone.h"

namespace kit {

void RegisterNpcTypes() {
  auto& registry = engine::TypeRegistry::Global();
  registry.Register<NpcBrain>();
  registry.Register<NpcHealth>();
  registry.Register<NpcAttack>();
  registry.Register<NpcHitZone>();
  registry.Register<NpcGunfire>();
}

}  // namespace kit
