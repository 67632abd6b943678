// Registers the engine's render-state components with the content loader.
#pragma once

namespace engine {
void RegisterRenderTypes();
}
