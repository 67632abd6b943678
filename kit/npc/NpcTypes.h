// Registers the NPC components with the content loader.
#pragma once

namespace kit {
void RegisterNpcTypes();
}
