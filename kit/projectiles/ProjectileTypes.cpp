/*
 * Adds the arrow and grenade components to the global type registry, where they can be looked up.
 */
#include "kit/projectiles/ProjectileTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/projectiles/ArrowProjectile.h"
#include "kit/projectiles/GrenadeProjectile.h"

namespace kit {

void RegisterProjectileTypes() {
  auto& types = engine::TypeRegistry::Global();
  types.Register<ArrowProjectile>();
  types.Register<GrenadeProjectile>();
}

}  // namespace kit
