// A fresh engine per test, with the engine log kept off the console and the
// test content folder as its content root.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "tests/engine/Probe.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : engine_({STRIKELINE_TEST_DATA, 7}) {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    engine::TypeRegistry::Global().Register<Probe>();
    Journal().clear();
  }
  ~EngineFixture() override { engine::Log::SetEcho(true); }

  // Runs `frames` frames of `dt` seconds each.
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine_.Tick(dt);
  }

  engine::Scene& ActiveScene() { return engine_.ActiveScene(); }

  engine::Engine engine_;
};

}  // namespace enginetest
