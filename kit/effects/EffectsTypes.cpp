/*
 * Adds the effects components one by one to the global type registry; a component type added to
 * this module needs its include and its own Register line here, since this function gathers
 * nothing by itself.
 */
#include "kit/effects/EffectsTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/effects/AmmoDisplay.h"
#include "kit/effects/BulletTracer.h"
#include "kit/effects/Footsteps.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"
#include "kit/effects/PooledEffect.h"
#include "kit/effects/ShellCasing.h"

namespace kit {

void RegisterEffectsTypes() {
  auto& types = engine::TypeRegistry::Global();
  types.Register<ObjectPool>();
  types.Register<PooledEffect>();
  types.Register<BulletTracer>();
  types.Register<ImpactEffects>();
  types.Register<AmmoDisplay>();
  types.Register<ShellCasing>();
  types.Register<Footsteps>();
}

}  // namespace kit
