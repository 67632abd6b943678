/*
 * Adds the GameData and Splash types to the engine's global type registry.
 */
#include "game/profile/ProfileTypes.h"

#include "game/profile/GameData.h"
#include "game/profile/Splash.h"

void RegisterProfileTypes() {
  auto& r = engine::TypeRegistry::Global();
  r.Register<GameData>();
  r.Register<Splash>();
}
