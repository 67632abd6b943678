// Registers the component types of the kit's platform module with the content loader.
#pragma once

namespace kit {
void RegisterPlatformTypes();
}
