#include "engine/Engine.h"

namespace engine {

namespace {
Engine*& CurrentEngine() {
  static Engine* current = nullptr;
  return current;
}
}  // namespace

Engine* Engine::Current() { return CurrentEngine(); }

Engine::Engine(EngineConfig config) : World(std::move(config), this), previous_(CurrentEngine()) {
  CurrentEngine() = this;
}

Engine::~Engine() {
  // The scenes' OnDestroy hooks may still use physics and audio.
  DestroyScenes();
  CurrentEngine() = previous_;
}

}  // namespace engine
