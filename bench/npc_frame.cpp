// What the enemies cost: the time of one simulated frame (1/60 s) of the
// 60 x 60 m test arena with no soldiers, 50 idle ones and 50 switched-on ones
// (navigation, sight rays, bursts of fire, the physics step), while the
// player moves between spots so that they keep chasing and searching; and
// the time to build the arena's navigation mesh. Goal: 50 soldiers under
// 0.3 ms a frame on one core.
#include <benchmark/benchmark.h>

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

namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kMoveEvery = 3.0f;  // seconds between the player's moves
constexpr std::array<Vec3, 4> kPlayerSpots = {Vec3{0, 0, 25}, Vec3{-25, 0, -5}, Vec3{20, 0, -25},
                                              Vec3{5, 0, 10}};

// Counts the hits without keeping them, so a long run allocates nothing.
class CountingPlayer : public engine::Component, public kit::Damageable {
  ENGINE_TYPE(CountingPlayer, engine::Component)
 public:
  long hits = 0;
  void ApplyDamage(const kit::DamageInfo&) override { ++hits; }
  static void Describe(engine::TypeBuilder<CountingPlayer>&) {}
};

struct Arena {
  engine::Engine engine{{STRIKELINE_CONTENT_DIR, 9}};
  kit::NavMeshSurface* surface = nullptr;
  CountingPlayer* player = nullptr;
  float clock = 0;

  Arena() {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    kit::RegisterKitTypes();
    surface = kittest::NavArena::Build();
    player = kittest::NavArena::Player<CountingPlayer>(kPlayerSpots[0]);
    engine.Tick(kDt);
  }

  // Soldiers at random reachable points, switched on as the enemy manager
  // does when `active`, or left standing idle as the template has them.
  void AddSoldiers(int count, bool active) {
    engine::Random::InitState(5);
    for (int i = 0; i < count; ++i) {
      Vec3 at;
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

void BM_ArenaFrame(benchmark::State& state) {
  Arena arena;
  arena.AddSoldiers(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (int i = 0; i < 120; ++i) arena.Frame();  // settle: paths found, first contacts made
  for (auto _ : state) arena.Frame();
  state.counters["soldiers"] = static_cast<double>(state.range(0));
  state.counters["active"] = static_cast<double>(state.range(1));
  state.counters["hitsOnPlayer/s"] =
      benchmark::Counter(static_cast<double>(arena.player->hits) / arena.clock);
}
// Idle soldiers show what their objects cost the frame loop; active minus
// idle is what their navigation, sight and fire cost.
BENCHMARK(BM_ArenaFrame)
    ->ArgNames({"soldiers", "active"})
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

void BM_NavMeshBuild60x60(benchmark::State& state) {
  Arena arena;
  for (auto _ : state) arena.surface->Build();
  state.counters["polygons"] = arena.surface->navMesh()->polygonCount();
}
BENCHMARK(BM_NavMeshBuild60x60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
