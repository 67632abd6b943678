// Registers the engine's own component and data types with the content loader.
#pragma once

namespace engine {
void RegisterEngineTypes();
}
