#include "app/GameTypes.h"

#include "engine/core/EngineTypes.h"
#include "game/play/PlayTypes.h"
#include "game/profile/ProfileTypes.h"

void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  RegisterProfileTypes();
  RegisterPlayTypes();
}
