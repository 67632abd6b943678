// A fresh engine on the game's content with the kit registered, a clean
// preference store, level geometry built in code and the real player template.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/GameTypes.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/LookController.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace kittest {

class PlayerFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  PlayerFixture() : engine_({STRIKELINE_CONTENT_DIR, 7}) {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    // The player template is the game's: it holds the game's weapons and
    // binds its death to the level controller.
    RegisterGameTypes();
    engine::PlayerPrefs::DeleteAll();
  }
  ~PlayerFixture() override {
    engine::PlayerPrefs::DeleteAll();
    engine::Log::SetEcho(true);
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Tick(kFrame);
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }

  // A solid box of full extent `size` centred at `center`, turned by `euler` degrees.
  engine::GameObject* Box(engine::Vec3 center, engine::Vec3 size, engine::Vec3 euler = {},
                          const std::string& tag = engine::GameObject::kUntagged, bool trigger = false) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->SetActive(false);
    box->tag = tag;
    box->transform().SetPosition(center);
    box->transform().SetEulerAngles(euler);
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    box->SetActive(true);
    return box;
  }
  // A 60 × 60 floor whose top is at y = 0.
  void Floor() { Box({0, -0.5f, 0}, {60, 1, 60}); }

  kit::PlayerController* SpawnPlayer(engine::Vec3 feet = {}, float yaw = 0) {
    engine::LoadContext ctx("test", &engine_.assets());
    auto player = engine_.assets().Load<engine::Template>("templates/Player.json", ctx);
    EXPECT_TRUE(ctx.Ok()) << (ctx.Errors().empty() ? "" : ctx.Errors().front());
    if (!player) return nullptr;
    engine::GameObject* root = player->Instantiate(feet, engine::Quat::Euler(0, yaw, 0));
    player_.Reset(root ? root->GetComponent<kit::PlayerController>() : nullptr);
    return player_.Get();
  }

  kit::PlayerController* player() { return player_.Get(); }
  kit::MovementController* body() { return player_->movement(); }
  kit::LookController* look() { return player_->look(); }
  kit::ScriptedInput& script() { return player_->input()->scripted(); }
  engine::Vec3 Feet() { return player_->transform().position(); }

  engine::Engine engine_;
  engine::Ref<kit::PlayerController> player_;
};

}  // namespace kittest
