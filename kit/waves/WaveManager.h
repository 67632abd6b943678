// Survival waves (the "Wave Survival" game type): after `warmupTime` seconds
// of warm-up, each wave of `waves` sends its NPCs at random points of
// `spawnPoints`, paced by each type's delay and load; once every NPC of the
// wave has been sent and has fallen, the next wave warms up. After the last
// wave the last one repeats for as long as the player lasts.
//
// The HUD texts show "Wave N" and, during warm-up, the seconds left.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "kit/waves/MultiDimensionalInt.h"

namespace kit {

class WaveManager : public engine::Component {
  ENGINE_TYPE(WaveManager, engine::Component)
 public:
  enum class Phase { Warmup, Fighting, Idle };  // Idle: no waves configured

  std::vector<MultiDimensionalInt> waves;
  std::vector<engine::Ref<engine::GameObject>> spawnPoints;
  float warmupTime = 10.0f;  // seconds of game time before each wave
  engine::Ref<engine::Text> waveText;
  engine::Ref<engine::Text> warmupText;

  int waveNumber() const { return waveNumber_; }  // from 1; 0 before the first
  Phase phase() const { return phase_; }
  int AliveCount() const { return static_cast<int>(alive_.size()); }

  static void Describe(engine::TypeBuilder<WaveManager>& t) {
    t.Field("waves", &WaveManager::waves)
        .Field("spawnPoints", &WaveManager::spawnPoints)
        .Field("warmupTime", &WaveManager::warmupTime)
        .Field("waveText", &WaveManager::waveText)
        .Field("warmupText", &WaveManager::warmupText);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct TypeState {
    int sent = 0;
    float nextSpawnIn = 0;
  };
  struct AliveNpc {
    engine::Ref<engine::GameObject> npc;
    int type = 0;
  };

  const MultiDimensionalInt& CurrentWave() const;
  void BeginWarmup();
  void BeginWave();
  void Warmup(float dt);
  void Fight(float dt);
  bool WaveDone() const;
  int AliveOfType(int type) const;
  void Spawn(int type);
  void ForgetFallen();
  static void Show(const engine::Ref<engine::Text>& text, const std::string& line);

  Phase phase_ = Phase::Idle;
  int waveNumber_ = 0;
  float warmupLeft_ = 0;
  std::vector<TypeState> types_;
  std::vector<AliveNpc> alive_;
};

}  // namespace kit
