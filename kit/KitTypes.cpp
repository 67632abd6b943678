#include "kit/KitTypes.h"

namespace kit {

// Each kit module registers its own types; this is the one list of them.
void RegisterKitTypes() {}

}  // namespace kit
