// What a campaign level costs once play has started: one simulated frame
// (1/60 s) of the heaviest levels on the shipped content, headless, with
// every system of the game running (level controller, enemy manager and
// mission objects, the soldiers' navigation, sight and fire, the player, the
// HUD, physics). The player stands still with hit points enough never to
// die, so that the fight goes on ("damage/s" says it does), and the time
// limit is long enough that the level never ends.
//
//   LevelFrame/12   Headquarters with every enemy switched on, the player
//                   in the middle of the compound, within reach of them all
//   LevelFrame/11   Last Stand at its peak: six attackers kept alive by the
//                   top-up, the player at the spawn behind the sandbags
//
// Goal: under 0.35 ms a simulated frame on one core, and no heap allocation
// per frame ("allocs/frame").
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameTypes.h"
#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/store/PlayerPrefs.h"
#include "game/play/EnemyManager.h"
#include "game/play/GameStateManager.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/profile/Splash.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

constexpr float kHitPoints = 1e6f;  // a fight of hours; small enough that a hit still counts
constexpr engine::Vec3 kHeadquartersMiddle{0, 0, 2};

struct Level {
  engine::Engine engine{{STRIKELINE_CONTENT_DIR, 9}};
  std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::Open(":memory:");
  kit::PlayerController* player = nullptr;

  explicit Level(int number) {
    engine::Log::SetEcho(false);
    RegisterGameTypes();
    engine::PlayerPrefs::Install(store.get());
    engine.sceneLoader().LoadBuildList("build.json");
    Splash::WriteFirstRunDefaults(100);
    PlayerPrefsManager::SetSMap(1);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(number);
    engine.sceneLoader().LoadNow(*engine.sceneLoader().IndexOf("StoryOne_Levels"));
    engine.Tick(kDt);
    GameStateManager* level = GameStateManager::instance();
    level->CutSceneCompleted();
    level->OkButton();
    level->minutes = 1000;  // the count and its read-out run, the level does not end
    player = engine::GameObject::FindObjectOfType<kit::PlayerController>();
    player->hitPoints = player->maximumHitPoints = kHitPoints;
    if (number == 12) player->movement()->Teleport(kHeadquartersMiddle);
  }
  ~Level() { engine::PlayerPrefs::Install(nullptr); }
};

void BM_LevelFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (int i = 0; i < 600; ++i) level.engine.Tick(kDt);  // settle: every soldier has found the player
  const float before = level.player->hitPoints;
  {
    bench::AllocationCount count(state);
    for (auto _ : state) level.engine.Tick(kDt);
  }
  EnemyManager* enemies = EnemyManager::instance();
  state.counters["enemies"] = enemies ? static_cast<double>(enemies->activeEnemies.size()) : 0;
  const double seconds = static_cast<double>(state.iterations()) * kDt;
  state.counters["damage/s"] =
      seconds > 0 ? static_cast<double>(before - level.player->hitPoints) / seconds : 0;
}
BENCHMARK(BM_LevelFrame)->ArgName("level")->Arg(12)->Arg(11)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
