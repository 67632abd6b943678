/*
 * Runs survival waves as a small state machine: Start enters Warmup if there are waves, Update
 * counts the warm-up down and then fights, and a finished fight begins the next warm-up. The
 * per-type counters are rebuilt when a wave begins. The list of living NPCs is pruned at the top
 * of each fighting frame, because the load limits and the end of the wave are both judged from it.
 * With no waves the phase stays Idle and Update changes nothing.
 */
#include "kit/waves/WaveManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "kit/waves/WaveMember.h"

namespace kit {

void WaveManager::Start() {
  if (!waves.empty()) BeginWarmup();
}

// Needs a non-empty `waves` and a wave number of at least 1. Numbers past the end stay on the last
// wave: with 3 waves, wave 5 reads index min(4, 2) = 2.
const MultiDimensionalInt& WaveManager::CurrentWave() const {
  size_t index = std::min<size_t>(static_cast<size_t>(waveNumber_ - 1), waves.size() - 1);
  return waves[index];
}

void WaveManager::BeginWarmup() {
  ++waveNumber_;
  phase_ = Phase::Warmup;
  warmupLeft_ = warmupTime;
  Show(waveText, "Wave " + std::to_string(waveNumber_));
}

void WaveManager::BeginWave() {
  phase_ = Phase::Fighting;
  types_.assign(static_cast<size_t>(CurrentWave().TypeCount()), TypeState{});
  Show(warmupText, "");
}

void WaveManager::Update() {
  float dt = engine::Time::deltaTime();
  if (phase_ == Phase::Warmup) Warmup(dt);
  // A second `if`, not an `else`: the frame in which the warm-up runs out already fights.
  if (phase_ == Phase::Fighting) Fight(dt);
}

void WaveManager::Warmup(float dt) {
  warmupLeft_ -= dt;
  if (warmupLeft_ > 0) {
    Show(warmupText, std::to_string(static_cast<int>(std::ceil(warmupLeft_))));
    return;
  }
  BeginWave();
}

void WaveManager::Fight(float dt) {
  ForgetFallen();
  const MultiDimensionalInt& wave = CurrentWave();
  for (int type = 0; type < static_cast<int>(types_.size()); ++type) {
    TypeState& state = types_[type];
    // Counts down even while the load limit holds the type back, so a freed place can be filled
    // without a further wait.
    state.nextSpawnIn -= dt;
    int load = wave.Load(type);
    bool room = load <= 0 || AliveOfType(type) < load;
    if (state.sent < wave.Count(type) && room && state.nextSpawnIn <= 0) {
      Spawn(type);
      // Counted even when no object came out of Spawn, so the wave can still end.
      ++state.sent;
      state.nextSpawnIn = wave.Delay(type);
    }
  }
  if (WaveDone()) BeginWarmup();
}

bool WaveManager::WaveDone() const {
  const MultiDimensionalInt& wave = CurrentWave();
  for (int type = 0; type < static_cast<int>(types_.size()); ++type)
    if (types_[type].sent < wave.Count(type)) return false;
  return alive_.empty();
}

int WaveManager::AliveOfType(int type) const {
  return static_cast<int>(
      std::count_if(alive_.begin(), alive_.end(), [type](const AliveNpc& a) { return a.type == type; }));
}

void WaveManager::Spawn(int type) {
  std::vector<engine::GameObject*> points;
  for (const auto& p : spawnPoints)
    if (p) points.push_back(p.Get());
  engine::Transform& at =
      points.empty() ? transform()
                     : points[engine::Random::Range(0, static_cast<int>(points.size()))]->transform();
  engine::GameObject* npc = CurrentWave().NpcTypes[type]->Instantiate(at.position(), at.rotation());
  if (npc) alive_.push_back({npc, type});
}

void WaveManager::ForgetFallen() {
  std::erase_if(alive_, [](const AliveNpc& a) {
    engine::GameObject* npc = a.npc.Get();
    if (!npc || !npc->activeInHierarchy()) return true;
    auto* member = npc->GetComponent<WaveMember>();
    return member && member->dead();
  });
}

void WaveManager::Show(const engine::Ref<engine::Text>& text, const std::string& line) {
  if (engine::Text* t = text.Get()) t->SetText(line);
}

}  // namespace kit
