#include "kit/KitTypes.h"

#include "kit/player/PlayerTypes.h"

namespace kit {

// Each kit module registers its own types; this is the one list of them.
void RegisterKitTypes() { RegisterPlayerTypes(); }

}  // namespace kit
