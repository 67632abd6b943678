// A 60 x 60 m arena built in code for navigation and NPC tests and the NPC
// benchmark: a floor, walls around it, a 40 m wall across the middle with
// gaps at both ends, crates and cover walls. The player stand-in is a
// "Player"-tagged capsule on layer 11 that records the damage it takes.
#pragma once

#include <vector>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "kit/combat/Damageable.h"
#include "kit/nav/NavMeshSurface.h"
#include "tests/kit/DamageProbe.h"

namespace kittest {

struct ArenaBox {
  engine::Vec3 centre;
  engine::Vec3 size;
};

class NavArena {
 public:
  static constexpr float kHalf = 30.0f;
  static constexpr float kWallHeight = 3.0f;
  // The wall across the middle: z = 0, x from -20 to 20.
  static constexpr ArenaBox kMiddleWall{{0, 1.5f, 0}, {40, 3, 1}};

  // Every solid box of the arena, floor first.
  static std::vector<ArenaBox> Boxes() {
    return {
        {{0, -0.5f, 0}, {2 * kHalf + 2, 1, 2 * kHalf + 2}},
        {{0, 1.5f, kHalf + 0.5f}, {2 * kHalf + 2, kWallHeight, 1}},
        {{0, 1.5f, -kHalf - 0.5f}, {2 * kHalf + 2, kWallHeight, 1}},
        {{kHalf + 0.5f, 1.5f, 0}, {1, kWallHeight, 2 * kHalf + 2}},
        {{-kHalf - 0.5f, 1.5f, 0}, {1, kWallHeight, 2 * kHalf + 2}},
        kMiddleWall,
        {{-12, 1, -12}, {2, 2, 2}},
        {{10, 1, -15}, {2, 2, 2}},
        {{15, 1, 12}, {2, 2, 2}},
        {{-15, 1, 15}, {2, 2, 2}},
        {{0, 0.6f, -20}, {6, 1.2f, 1}},
        {{-5, 0.6f, 10}, {1, 1.2f, 6}},
        {{22, 1, -5}, {3, 2, 3}},
    };
  }

  static engine::GameObject* Box(const ArenaBox& box, int layer = 0) {
    engine::GameObject* o = engine::GameObject::Create("Box");
    o->SetLayer(layer);
    o->transform().SetPosition(box.centre);
    o->transform().SetLocalScale(box.size);
    o->AddComponent<engine::BoxCollider>();
    return o;
  }

  // The arena's boxes and a surface that builds at its first frame.
  static kit::NavMeshSurface* Build() {
    for (const ArenaBox& box : Boxes()) Box(box);
    return engine::GameObject::Create("Navigation")->AddComponent<kit::NavMeshSurface>();
  }

  template <typename Probe = DamageProbe>
  static Probe* Player(engine::Vec3 feet) {
    engine::GameObject* o = engine::GameObject::Create("Player");
    o->tag = "Player";
    o->SetLayer(11);
    o->transform().SetPosition(feet);
    auto* capsule = o->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    return o->AddComponent<Probe>();
  }

  // A copy of the game's enemy soldier at `feet`, facing `yaw` degrees; null
  // when the template does not load.
  static engine::GameObject* Soldier(engine::Engine& engine, engine::Vec3 feet, float yaw = 0) {
    engine::LoadContext ctx("templates/EnemySoldier.json", &engine.assets());
    auto soldier = engine.assets().Load<engine::Template>("templates/EnemySoldier.json", ctx);
    return soldier ? soldier->Instantiate(feet, engine::Quat::Euler(0, yaw, 0)) : nullptr;
  }
};

}  // namespace kittest
