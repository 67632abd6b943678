/*
 * Enters GameData and Splash into the process-wide type registry.
 */
#include "profile/ProfileTypes.h"

#include "profile/GameData.h"
#include "profile/Splash.h"

void RegisterProfileTypes() {
  auto& r = engine::TypeRegistry::Global();
  r.Register<GameData>();
  r.Register<Splash>();
}
