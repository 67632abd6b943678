#include "game/play/PlayTypes.h"

#include "game/play/InfoDialoge.h"
#include "game/play/LevelObjective.h"

void RegisterPlayTypes() {
  auto& r = engine::TypeRegistry::Global();
  r.Register<InfoDialoge>();
  r.Register<LevelObjective>();
}
