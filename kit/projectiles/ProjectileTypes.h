// Registers the component types of the kit's projectiles module with the content loader.
#pragma once

namespace kit {
void RegisterProjectileTypes();
}
