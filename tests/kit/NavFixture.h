// A fresh engine over the game's content with the engine's and the kit's
// types registered, for navigation and NPC tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/KitTypes.h"
#include "tests/kit/NavArena.h"

namespace kittest {

class NavFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  NavFixture() : engine_({STRIKELINE_CONTENT_DIR, 11}) {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    engine::RegisterEngineTypes();
    kit::RegisterKitTypes();
    engine::PlayerPrefs::DeleteAll();
  }
  ~NavFixture() override { engine::Log::SetEcho(true); }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Tick(kDt);
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kDt + 0.5f)); }

  engine::GameObject* Soldier(engine::Vec3 feet, float yaw = 0) {
    engine::GameObject* soldier = NavArena::Soldier(engine_, feet, yaw);
    EXPECT_TRUE(soldier) << "templates/EnemySoldier.json does not load";
    return soldier;
  }

  engine::Engine engine_;
};

}  // namespace kittest
