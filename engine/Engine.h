// The engine instance: the world of core (clock, scenes, frame loop; see
// engine/core/World.h) with physics and audio composed into its frame loop.
// One engine is current at a time (tests make their own).
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/ScopedCurrent.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

using EngineConfig = WorldConfig;

class Engine final : private FrameSystems, public World {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();

  static Engine* Current() { return ScopedCurrent<Engine>::Get(); }

  // Its clock moves with unscaled frame time, so audio keeps time while the game is paused.
  AudioSystem& audio() { return audio_; }
  // Stepped once per fixed step, right after the FixedUpdate pass.
  PhysicsScene& physics() { return physics_; }

 private:
  void BeginFrame(float unscaledDeltaTime) override { audio_.Advance(unscaledDeltaTime); }
  void FixedStep(float fixedDeltaTime) override { physics_.Step(fixedDeltaTime); }

  ScopedCurrent<Engine> current_;
  PhysicsScene physics_;
  AudioSystem audio_;
};

}  // namespace engine
