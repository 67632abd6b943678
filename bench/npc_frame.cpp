// What the enemies cost: the time of one simulated frame (1/60 s) of the
// 60 x 60 m test arena with no soldiers, 50 idle ones and 50 switched-on ones
// (navigation, sight rays, bursts of fire, the physics step), while the
// player moves between spots so that they keep chasing and searching; and
// the time to build the arena's navigation mesh. Goal: 50 soldiers under
// 0.3 ms a frame on one core.
#include <benchmark/benchmark.h>

#include "bench/NpcArena.h"

namespace {

using bench::NpcArena;

void BM_ArenaFrame(benchmark::State& state) {
  NpcArena arena;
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
  NpcArena arena;
  for (auto _ : state) arena.surface->Build();
  state.counters["polygons"] = arena.surface->navMesh()->polygonCount();
}
BENCHMARK(BM_NavMeshBuild60x60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
