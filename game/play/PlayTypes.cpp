#include "game/play/PlayTypes.h"

#include "game/play/GameStateManager.h"
#include "game/play/InfoDialoge.h"
#include "game/play/LevelManager.h"
#include "game/play/LevelObjective.h"

void RegisterPlayTypes() {
  auto& r = engine::TypeRegistry::Global();
  r.Register<GameStateManager>();
  r.Register<InfoDialoge>();
  r.Register<LevelManager>();
  r.Register<LevelObjective>();
}
