/*
 * Registers its object with the scene's EnemyManager and later reports its end, doing nothing when
 * no manager exists.
 */
#include "game/play/ExplosiveEnemy.h"

#include "game/play/EnemyManager.h"

void ExplosiveEnemy::Start() {
  if (EnemyManager* manager = EnemyManager::instance()) manager->ExplosiveSpawned(gameObject());
}

void ExplosiveEnemy::OnDestroy() {
  if (EnemyManager* manager = EnemyManager::instance()) manager->EnemyDead(gameObject());
}
