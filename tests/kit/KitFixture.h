// A fresh engine on the shipped content with the engine's and the kit's
// types registered, plus shorthands for the small physical scenes the kit's
// tests build: boxes, walls, bodies and a Damageable that records its hits.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/KitTypes.h"
#include "kit/combat/Damageable.h"
#include "tests/kit/DamageProbe.h"

namespace kittest {

class KitFixture : public ::testing::Test {
 protected:
  explicit KitFixture(const char* contentRoot = STRIKELINE_CONTENT_DIR) : engine_({contentRoot, 11}) {
    engine::Log::SetEcho(false);
    engine::Log::ClearTail();
    engine::RegisterEngineTypes();
    kit::RegisterKitTypes();
    engine::TypeRegistry::Global().Register<DamageProbe>();
  }
  ~KitFixture() override { engine::Log::SetEcho(true); }

  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine_.Tick(dt);
  }
  // Frames of exactly one fixed step each.
  void Step(int steps = 1) { Run(steps, engine::Time::fixedDeltaTime()); }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // A static box collider (a wall, a crate) on `layer`.
  engine::GameObject* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size, int layer = 0) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->SetLayer(layer);
    o->transform().SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
  }
  // A unit box that records its hits.
  DamageProbe* Victim(const std::string& name, engine::Vec3 position, int layer = 13) {
    return Box(name, position, engine::Vec3::One(), layer)->AddComponent<DamageProbe>();
  }
  // A loose unit crate floating in the air (no gravity, so only pushes move it).
  engine::Rigidbody* Crate(const std::string& name, engine::Vec3 position) {
    auto* body = Box(name, position, engine::Vec3::One())->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->mass = 4;
    return body;
  }

  std::shared_ptr<const engine::Template> LoadTemplate(const std::string& path) {
    engine::LoadContext ctx(path, &engine_.assets());
    auto t = engine_.assets().Load<engine::Template>(path, ctx);
    EXPECT_TRUE(ctx.Ok()) << (ctx.Errors().empty() ? "" : ctx.Errors().front());
    return t;
  }
  engine::GameObject* Place(const std::string& path, engine::Vec3 position) {
    auto t = LoadTemplate(path);
    return t ? t->Instantiate(position, engine::Quat::Identity()) : nullptr;
  }

  // Builds an inline content file's objects into the active scene and wakes them.
  void Load(const std::string& text) {
    engine::LoadContext ctx("inline scene", &engine_.assets());
    engine::ObjectBuilder builder(engine_.ActiveScene(), ctx);
    builder.Build(nlohmann::json::parse(text));
    builder.Resolve();
    ASSERT_TRUE(ctx.Ok()) << ctx.Errors().front();
    builder.Activate();
  }

  engine::Engine engine_;
};

}  // namespace kittest
