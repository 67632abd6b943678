/*
 * Places enemies and the player at randomly picked markers. SpawnEnemies creates each copy, gives
 * it the route with the marker's index and wakes it, then has the manager activate the enemies
 * once the loop is over. Picks are independent, so several enemies may share a marker.
 */
#include "game/play/Area.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/play/EnemyManager.h"
#include "kit/npc/NpcBrain.h"
#include "kit/platform/Minimap.h"
#include "kit/player/PlayerController.h"

void Area::Start() {
  // Hidden markers still supply the position and rotation for later spawns.
  for (const auto& marker : spawnPositions)
    if (marker) marker->SetActive(false);
}

int Area::PickSpawn() const {
  if (spawnPositions.empty()) {
    engine::Log::Error("Area " + gameObject()->Path() + ": no spawn positions to choose from");
    return -1;
  }
  return engine::Random::Range(0, static_cast<int>(spawnPositions.size()));
}

void Area::GiveRoute(engine::GameObject& enemy, int spawn) const {
  // The caller has already ruled out a negative index. With three markers and two paths, an enemy
  // at marker 2 keeps the route its template gave it.
  if (spawn >= static_cast<int>(EnemyPaths.size()) || !EnemyPaths[spawn]) return;
  auto* brain = enemy.GetComponent<kit::NpcBrain>();
  if (!brain) return;
  brain->patrolRoute.clear();
  for (engine::GameObject* waypoint : EnemyPaths[spawn]->children())
    brain->patrolRoute.emplace_back(waypoint);
}

void Area::SpawnEnemies(int numbers) {
  for (int i = 0; i < numbers && enemyPrefab; ++i) {
    const int a = PickSpawn();
    // Ends the whole batch, whereas a failed creation below skips just one enemy.
    if (a < 0 || !spawnPositions[a]) break;
    const engine::Transform& at = spawnPositions[a]->transform();
    engine::GameObject* enemy = enemyPrefab->Instantiate(at.position(), at.rotation());
    if (!enemy) continue;
    GiveRoute(*enemy, a);
    // Registration waits for the copy's start, after the wake-up below: wake it here.
    EnemyManager::WakeEnemy(*enemy);
  }
  if (EnemyManager* manager = EnemyManager::instance()) manager->ActivateAllEnemies();
}

void Area::SpawnPlayer() {
  const int a = PickSpawn();
  if (a < 0 || !spawnPositions[a] || !gameData || !gameData->playerPrefab) return;
  const engine::Transform& at = spawnPositions[a]->transform();
  gameData->playerPrefab->Instantiate(at.position(), at.rotation());
  // Looked up after the creation above, so that the new player can be found.
  auto* minimap = engine::GameObject::FindObjectOfType<kit::Minimap>();
  auto* player = engine::GameObject::FindObjectOfType<kit::PlayerController>();
  if (minimap && player) minimap->SetTarget(player->gameObject());
}
