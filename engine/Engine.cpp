#include "engine/Engine.h"

namespace engine {

Engine::Engine(EngineConfig config) : World(std::move(config), this), current_(this) {}

Engine::~Engine() {
  // The scenes' OnDestroy hooks may still use physics and audio.
  DestroyScenes();
}

}  // namespace engine
