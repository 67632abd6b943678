// On every enemy soldier of a level (see templates/play/missions/Enemy.json):
// registers the enemy with the scene's EnemyManager at its start, and reports
// its death, which the NPC health's death event calls:
//   "onDeath": [{"target": "Enemy", "component": "NPCEnemey", "method": "Dead"}]
// In the cash-bonus game mode ("GameMode" 1) each death also pays 10 cash at
// once and says so on the message line for 2 seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class NPCEnemey : public engine::Component {
  ENGINE_TYPE(NPCEnemey, engine::Component)
 public:
  static constexpr int kBonusGameMode = 1;
  static constexpr int kCashPerKill = 10;
  static constexpr float kCashMessageSeconds = 2;

  void Dead();

  static void Describe(engine::TypeBuilder<NPCEnemey>& t) { t.Method("Dead", &NPCEnemey::Dead); }

 protected:
  void Start() override;
};
