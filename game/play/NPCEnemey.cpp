/*
 * Tells the scene's enemy manager when an enemy starts and when it dies, then pays the bonus-mode
 * reward; a missing manager skips the report but not the reward.
 */
#include "game/play/NPCEnemey.h"

#include <string>

#include "game/play/EnemyManager.h"
#include "game/play/GameStateManager.h"
#include "game/profile/PlayerPrefsManager.h"

void NPCEnemey::Start() {
  if (EnemyManager* manager = EnemyManager::instance()) manager->EnemySpawned(gameObject());
}

void NPCEnemey::Dead() {
  if (EnemyManager* manager = EnemyManager::instance()) manager->EnemyDead(gameObject());
  if (PlayerPrefsManager::GetGameMode() != kBonusGameMode) return;
  PlayerPrefsManager::SetCash(kCashPerKill);
  if (GameStateManager* game = GameStateManager::instance())
    game->SetObjectiveInGameplay("You got " + std::to_string(kCashPerKill) + " cash", kCashMessageSeconds);
}
