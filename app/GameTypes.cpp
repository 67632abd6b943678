#include "app/GameTypes.h"

#include "engine/core/EngineTypes.h"
#include "play/PlayTypes.h"
#include "profile/ProfileTypes.h"

void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  RegisterProfileTypes();
  RegisterPlayTypes();
}
