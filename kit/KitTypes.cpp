#include "kit/KitTypes.h"

#include "kit/effects/EffectsTypes.h"
#include "kit/nav/NavTypes.h"
#include "kit/npc/NpcTypes.h"
#include "kit/platform/PlatformTypes.h"
#include "kit/player/PlayerTypes.h"
#include "kit/projectiles/ProjectileTypes.h"
#include "kit/props/PropTypes.h"
#include "kit/waves/WaveTypes.h"

namespace kit {

// Each kit module registers its own types; this is the one list of them.
void RegisterKitTypes() {
  RegisterNavTypes();
  RegisterNpcTypes();
  RegisterPlayerTypes();
  RegisterEffectsTypes();
  RegisterProjectileTypes();
  RegisterPropTypes();
  RegisterWaveTypes();
  RegisterPlatformTypes();
}

}  // namespace kit
