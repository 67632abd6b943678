// Registers the player's kit types: input, body, camera and inventory.
#pragma once

namespace kit {
void RegisterPlayerTypes();
}
