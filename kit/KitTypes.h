// Registers the first-person kit's component types with the content loader.
#pragma once

namespace kit {
void RegisterKitTypes();
}
