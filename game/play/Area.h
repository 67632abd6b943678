// A spawn area: creates enemies at random spawn markers (each with the
// marker's patrol route, when it has one) and can place the player at one.
// The markers are hidden once play starts. `EnemyPaths[i]` is the route of
// `spawnPositions[i]`: an object whose children are the waypoints, in order.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "game/profile/GameData.h"

class Area : public engine::Component {
  ENGINE_TYPE(Area, engine::Component)
 public:
  enum class EnemyDifficulty { Easy, Medium, Professional, Hell };  // nothing reads it
  friend constexpr int EnumCount(EnemyDifficulty) { return 4; }

  std::shared_ptr<const GameData> gameData;
  std::vector<engine::Ref<engine::GameObject>> spawnPositions;
  EnemyDifficulty difficulty = EnemyDifficulty::Easy;
  std::vector<engine::Ref<engine::GameObject>> EnemyPaths;
  std::shared_ptr<const engine::Template> enemyPrefab;

  // Creates `numbers` enemies, then wakes every registered one (EnemyManager.ActivateAllEnemies).
  void SpawnEnemies(int numbers);
  void SpawnPlayer();

  static void Describe(engine::TypeBuilder<Area>& t) {
    t.Field("gameData", &Area::gameData)
        .Field("spawnPositions", &Area::spawnPositions)
        .Field("difficulty", &Area::difficulty)
        .Field("EnemyPaths", &Area::EnemyPaths)
        .Field("enemyPrefab", &Area::enemyPrefab)
        .Method("SpawnEnemies", &Area::SpawnEnemies)
        .Method("SpawnPlayer", &Area::SpawnPlayer);
  }

 protected:
  void Start() override;

 private:
  // A random spawn marker's index, or -1 (logged) when the area has none.
  int PickSpawn() const;
  void GiveRoute(engine::GameObject& enemy, int spawn) const;
};
