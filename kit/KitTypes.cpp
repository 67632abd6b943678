#include "kit/KitTypes.h"

#include "kit/nav/NavTypes.h"
#include "kit/npc/NpcTypes.h"
#include "kit/player/PlayerTypes.h"

namespace kit {

// Each kit module registers its own types; this is the one list of them.
void RegisterKitTypes() {
  RegisterNavTypes();
  RegisterNpcTypes();
  RegisterPlayerTypes();
}

}  // namespace kit
