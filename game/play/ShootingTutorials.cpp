#include "game/play/ShootingTutorials.h"

#include "engine/core/GameObject.h"
#include "game/play/GameStateManager.h"

void ShootingTutorials::ActiveTarget() {
  if (index_ >= 0 && index_ < static_cast<int>(targets.size()) && targets[index_]) targets[index_]->SetActive(true);
}

void ShootingTutorials::ShootDownTarget() {
  ++index_;
  if (index_ < static_cast<int>(targets.size())) {
    ActiveTarget();
    return;
  }
  if (GameStateManager* game = GameStateManager::instance()) game->LevelCompleted(waitTimeForVictory);
}
