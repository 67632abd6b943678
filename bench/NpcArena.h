// The 60 x 60 m test arena with switched-on (or idle) enemy soldiers at
// random reachable points, while the player stand-in moves between spots so
// that they keep chasing and searching; shared by the NPC benchmarks.
#pragma once

#include <array>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "kit/KitTypes.h"
#include "kit/nav/NavMeshSurface.h"
#include "kit/npc/NpcAttack.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcHealth.h"
#include "tests/kit/NavArena.h"

namespace bench {

inline constexpr float kDt = 1.0f / 60.0f;
inline constexpr float kMoveEvery = 3.0f;  // seconds between the player's moves
inline constexpr std::array<engine::Vec3, 4> kPlayerSpots = {
    engine::Vec3{0, 0, 25}, engine::Vec3{-25, 0, -5}, engine::Vec3{20, 0, -25}, engine::Vec3{5, 0, 10}};

// Counts the hits without keeping them, so a long run allocates nothing.
class CountingPlayer : public engine::Component, public kit::Damageable {
  ENGINE_TYPE(CountingPlayer, engine::Component)
 public:
  long hits = 0;
  void ApplyDamage(const kit::DamageInfo&) override { ++hits; }
  static void Describe(engine::TypeBuilder<CountingPlayer>&) {}
};

struct NpcArena {
  engine::Engine engine{{STRIKELINE_CONTENT_DIR, 9}};
  kit::NavMeshSurface* surface = nullptr;
  CountingPlayer* player = nullptr;
  float clock = 0;

  NpcArena() {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    kit::RegisterKitTypes();
    surface = kittest::NavArena::Build();
    surface->maxAgents = 256;
    player = kittest::NavArena::Player<CountingPlayer>(kPlayerSpots[0]);
    engine.Tick(kDt);
  }

  // Soldiers at random reachable points, switched on as the enemy manager
  // does when `active`, or left standing idle as the template has them.
  void AddSoldiers(int count, bool active) {
    engine::Random::InitState(5);
    for (int i = 0; i < count; ++i) {
      engine::Vec3 at;
      if (!surface->navMesh()->RandomPointAround(kPlayerSpots[0], 60, at)) continue;
      engine::GameObject* soldier =
          kittest::NavArena::Soldier(engine, at, engine::Random::Range(0.0f, 360.0f));
      if (!soldier) continue;
      soldier->GetComponent<kit::NpcBrain>()->SetEnabled(active);
      soldier->GetComponent<kit::NpcHealth>()->SetEnabled(active);
      soldier->GetComponent<kit::NpcAttack>()->SetEnabled(active);
    }
  }

  void Frame() {
    clock += kDt;
    const int spot = static_cast<int>(clock / kMoveEvery) % static_cast<int>(kPlayerSpots.size());
    player->transform().SetPosition(kPlayerSpots[spot]);
    engine.Tick(kDt);
  }
};

}  // namespace bench
