#include "app/GameTypes.h"

#include "engine/EngineTypes.h"
#include "game/play/PlayTypes.h"
#include "kit/KitTypes.h"
#include "game/profile/ProfileTypes.h"

void RegisterGameTypes() {
  engine::RegisterEngineTypes();
  kit::RegisterKitTypes();
  RegisterProfileTypes();
  RegisterPlayTypes();
}
