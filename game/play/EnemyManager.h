// The books of a gameplay scene: which enemies and counted mission objects
// (barrels, mines, bomb sites, range targets) are still standing, when they
// are switched on, how a survival game is topped up, and which report wins
// the level. One per scene, reached through EnemyManager::instance().
//
// Enemies (NPCEnemey) and counted objects (ExplosiveEnemy) register
// themselves at their own start and report their end through EnemyDead.
// Victory, for a normal mission (each qualifying report asks the controller
// again; the controller pays a level once):
//   Hostage                  last enemy dead: the key appears, once (won at the hostage)
//   Killing / enemies        last enemy dead: LevelCompleted(waitTimeForVictory)
//   Killing / explosives     last enemy dead, as for enemies (explosives are not tested)
//   Killing / both           no enemy and no explosive left
// Survival keeps `maxEnemies` alive: each death creates one more while fewer
// remain; with `killsToEndSurvival` above 0 that many kills end the game
// through SurvivalComplete (30 cash a kill), otherwise only time or death do.
//
// `onActivate` runs once ActivateAllEnemies has switched everything on: the
// level's own start-of-play wiring (the range lesson begins from it).
//
// Put one on the root of each level tree, beside its LevelManager: only the
// activated tree wakes, so its rules are the scene's (`key` and `hostage`
// are paths inside that tree).
// Content: "gameMode": "Normal" | "Survival", "gameType": "Killing" |
// "Hostage", "killingType": "enemies" | "explosives" | "both" (or 0, 1, 2).
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NamedEnumCodec.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiEvent.h"
#include "kit/nav/NavMeshSurface.h"

class EnemyManager : public engine::Component {
  ENGINE_TYPE(EnemyManager, engine::Component)
 public:
  enum class Mode { Normal, Survival };
  enum class GameType { Killing, Hostage };
  enum class KillingMode { enemies, explosives, both };

  // The scene's manager, or null when the scene has none.
  static EnemyManager* instance();

  Mode gameMode = Mode::Normal;
  GameType gameType = GameType::Killing;
  KillingMode killingType = KillingMode::enemies;
  engine::Ref<engine::GameObject> key;      // the hostage's key, inactive until the last enemy dies
  engine::Ref<engine::GameObject> hostage;  // its minimap marker wakes with the enemies
  float waitTimeForVictory = 5;  // seconds (0 to 60) between the winning report and the completion screen
  std::vector<engine::Ref<engine::GameObject>> activeEnemies;     // filled by registration only
  std::vector<engine::Ref<engine::GameObject>> activeExplosives;  // filled by registration only
  std::shared_ptr<const engine::Template> enemyPrefab;            // survival enemy
  std::vector<engine::Ref<engine::GameObject>> enemyInsPoints;    // survival spawn points
  int maxEnemies = 0;          // survival: kept alive, 1 up to the crowd's kDefaultMaxAgents
  int killsToEndSurvival = 0;  // survival: 0 plays until time or death
  engine::UiEvent<> onActivate;

  void EnemySpawned(engine::GameObject* enemy);
  void ExplosiveSpawned(engine::GameObject* exp);
  void ActivateAllEnemies();
  void ActivateTargets();
  void InstantiateEnemies(int value);
  void EnemyDead(engine::GameObject* enemy);
  int enemyKillCounter() const { return enemyKillCounter_; }

  // Switches on an enemy's brain, health, attack and minimap marker.
  static void WakeEnemy(engine::GameObject& enemy);

  static void Describe(engine::TypeBuilder<EnemyManager>& t);
  // Refuses a level its own rule can never let the player win.
  static void Check(const EnemyManager& manager, engine::LoadContext& ctx);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SurvivalDeath(engine::GameObject* enemy);
  void NormalDeath(engine::GameObject* enemy);
  void WakeExplosive(engine::GameObject& exp);

  int enemyKillCounter_ = 0;
  bool survivalEnded_ = false;
  bool keyRevealed_ = false;
};

inline constexpr std::array<std::string_view, 2> kEnemyModeNames = {"Normal", "Survival"};
inline constexpr std::array<std::string_view, 2> kEnemyGameTypeNames = {"Killing", "Hostage"};
inline constexpr std::array<std::string_view, 3> kKillingModeNames = {"enemies", "explosives", "both"};

template <>
struct engine::FieldCodec<EnemyManager::Mode> {
  static void Read(EnemyManager::Mode& out, const nlohmann::json& v, LoadContext& ctx) {
    ReadNamedEnum(out, v, ctx, kEnemyModeNames);
  }
};
template <>
struct engine::FieldCodec<EnemyManager::GameType> {
  static void Read(EnemyManager::GameType& out, const nlohmann::json& v, LoadContext& ctx) {
    ReadNamedEnum(out, v, ctx, kEnemyGameTypeNames);
  }
};
template <>
struct engine::FieldCodec<EnemyManager::KillingMode> {
  static void Read(EnemyManager::KillingMode& out, const nlohmann::json& v, LoadContext& ctx) {
    ReadNamedEnum(out, v, ctx, kKillingModeNames);
  }
};

// After the enum codecs: the fields read through them.
inline void EnemyManager::Describe(engine::TypeBuilder<EnemyManager>& t) {
  t.Field("gameMode", &EnemyManager::gameMode)
      .Field("gameType", &EnemyManager::gameType)
      .Field("killingType", &EnemyManager::killingType)
      .Field("key", &EnemyManager::key)
      .Field("hostage", &EnemyManager::hostage)
      .Field("waitTimeForVictory", &EnemyManager::waitTimeForVictory, 0.0f, 60.0f)
      .Field("enemyPrefab", &EnemyManager::enemyPrefab)
      .Field("enemyInsPoints", &EnemyManager::enemyInsPoints)
      .Field("maxEnemies", &EnemyManager::maxEnemies, 0, kit::NavMeshSurface::kDefaultMaxAgents)
      .Field("killsToEndSurvival", &EnemyManager::killsToEndSurvival, 0, 1000000)
      .Field("onActivate", &EnemyManager::onActivate)
      .Check(&EnemyManager::Check)
      .Method("ActivateAllEnemies", &EnemyManager::ActivateAllEnemies)
      .Method("ActivateTargets", &EnemyManager::ActivateTargets)
      .Method("InstantiateEnemies", &EnemyManager::InstantiateEnemies)
      .Method("EnemyDead", &EnemyManager::EnemyDead);
}
