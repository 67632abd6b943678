// What the held weapon costs: one simulated frame (1/60 s) of the Hammer LMG
// firing without pause into a crowd of 20 soldiers 12 m ahead, with shells,
// tracers and impact effects from the pool, against the same frame with the
// trigger up; and the heap allocations of a firing frame once the pools are
// warm. Goals: under 0.1 ms a frame for the weapon, no allocation.
//   build/bench/weapon_frame
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/PlayerPrefs.h"
#include "game/play/PlayTypes.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponTypes.h"
#include "kit/KitTypes.h"
#include "kit/effects/ObjectPool.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcHealth.h"
#include "kit/player/PlayerController.h"

namespace {

using engine::Vec3;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kLmg = 4;
constexpr int kCrowd = 20;
// The pools are warm once steady fire has gone this long without any entry
// making a copy (bullet marks live 20 s, the longest), or at the latest after
// the second figure.
constexpr int kQuietFrames = 40 * 60;
constexpr int kMaxWarmUpFrames = 400 * 60;

struct Range {
  engine::Engine engine{{STRIKELINE_CONTENT_DIR, 11}};
  engine::Ref<kit::PlayerController> player;
  engine::Ref<WeaponBehavior> lmg;
  engine::Ref<kit::ObjectPool> pool;
  long long shots = 0;

  explicit Range(bool shells) {
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    kit::RegisterKitTypes();
    RegisterPlayTypes();  // the player template's death goes to the level's state manager
    RegisterWeaponTypes();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("CurrentlySelectedGun", kLmg);
    engine::PlayerPrefs::SetInt("Quality", shells ? 5 : 3);  // high quality: shells and smoke on
    engine::PlayerPrefs::SetInt("AutoFireMode", 0);
    Floor();
    pool.Reset(Place("templates/EffectsPool.json", {}, 0)->GetComponent<kit::ObjectPool>());
    for (int i = 0; i < kCrowd; ++i) {
      const Vec3 at{(i % 5 - 2) * 1.2f, 0, 12.0f + (i / 5) * 1.5f};
      engine::GameObject* soldier = Place("templates/EnemySoldier.json", at, 180);
      // They stand and take every round: the crowd stays for the whole run.
      soldier->GetComponent<kit::NpcHealth>()->hitPoints = 1e30f;
      soldier->GetComponent<kit::NpcHealth>()->SetEnabled(true);
      soldier->GetComponent<kit::NpcBrain>()->SetEnabled(true);
    }
    engine::GameObject* body = Place("templates/Player.json", {}, 0);
    player.Reset(body->GetComponent<kit::PlayerController>());
    for (int i = 0; i < 150; ++i) engine.Tick(kDt);  // past the level's settling time
    kit::WeaponInventory* inventory = player->inventory();
    lmg.Reset(inventory->SlotObject(inventory->currentWeapon)->GetComponent<WeaponBehavior>());
  }

  void Floor() {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
    floor->transform().SetPosition({0, -0.5f, 0});
  }
  engine::GameObject* Place(const char* path, Vec3 at, float yaw) {
    engine::LoadContext ctx("bench", &engine.assets());
    auto made = engine.assets().Load<engine::Template>(path, ctx);
    return made ? made->Instantiate(at, engine::Quat::Euler(0, yaw, 0)) : nullptr;
  }

  int PoolCopies() const {
    int copies = 0;
    for (size_t i = 0; i < pool->entries.size(); ++i) copies += pool->InstanceCount(static_cast<int>(i));
    return copies;
  }
  void WarmUp(bool firing) {
    for (int frame = 0, quiet = 0; frame < kMaxWarmUpFrames && quiet < kQuietFrames; ++frame) {
      const int before = PoolCopies();
      Frame(firing);
      quiet = PoolCopies() == before ? quiet + 1 : 0;
    }
  }

  void Frame(bool firing) {
    kit::ScriptedInput& input = player->input()->scripted();
    if (firing)
      input.Hold(kit::InputAction::Fire);
    else
      input.Release(kit::InputAction::Fire);
    lmg->bulletsLeft = lmg->bulletsPerClip;  // a belt that never runs out: no reload in the way
    engine.Tick(kDt);
    shots += lmg->bulletsPerClip - lmg->bulletsLeft;
  }
};

void BM_LmgIntoCrowd(benchmark::State& state) {
  Range range(state.range(1) != 0);
  const bool firing = state.range(0) != 0;
  range.WarmUp(firing);
  range.shots = 0;
  {
    bench::AllocationCount count(state);
    for (auto _ : state) range.Frame(firing);
  }
  state.counters["shots/s"] =
      static_cast<double>(range.shots) / (static_cast<double>(state.iterations()) * kDt);
}
// Firing minus trigger-up is what the weapon's shots cost a frame.
// Shells are pooled physics bodies: each one switched on again re-enters the
// physics world, which is the engine's cost, shown apart by the quality setting.
BENCHMARK(BM_LmgIntoCrowd)
    ->ArgNames({"firing", "shells"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
