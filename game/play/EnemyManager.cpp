/*
 * Keeps lists of the enemies and explosives still standing and turns each reported end into a
 * replacement, a revealed key or a win. Registration only fills the lists; ActivateAllEnemies
 * later switches the components on, and EnemyDead takes entries out and follows either the
 * survival or the normal rules. Emptied lists decide a normal mission, so objects must be
 * registered before deaths are reported. Check applies matching rules at load, so a change to how
 * a level is won belongs in both places.
 */
#include "game/play/EnemyManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/play/ExplosiveEnemy.h"
#include "game/play/GameStateManager.h"
#include "game/play/MineExplosion.h"
#include "game/play/NPCEnemey.h"
#include "game/play/PlantBomb.h"
#include "game/play/Target.h"
#include "kit/npc/NpcAttack.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcHealth.h"
#include "kit/platform/MinimapMarker.h"
#include "kit/props/ExplosiveProp.h"

namespace {

engine::Ref<EnemyManager>& Live() {
  static engine::Ref<EnemyManager> live;
  return live;
}

// Passes over a null object or one without the component, so callers can ask for parts that only
// some objects carry.
template <typename T>
void Enable(engine::GameObject* object) {
  if (!object) return;
  if (T* c = object->GetComponent<T>()) c->SetEnabled(true);
}

engine::GameObject* FirstChild(engine::GameObject& object) {
  return object.children().empty() ? nullptr : object.children().front();
}

// Removes `object` from `list`; true when it was there.
bool Remove(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* object) {
  // Matches by identity and erases the first match only.
  auto it = std::find_if(list.begin(), list.end(), [object](const auto& r) { return r.Get() == object; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

EnemyManager* EnemyManager::instance() { return Live().Get(); }

void EnemyManager::Check(const EnemyManager& manager, engine::LoadContext& ctx) {
  if (manager.gameMode == Mode::Survival) {
    if (manager.maxEnemies == 0)
      ctx.ErrorAt("maxEnemies", "a survival level keeps no enemy alive: it can never be won");
    if (!manager.enemyPrefab)
      ctx.ErrorAt("enemyPrefab", "a survival level needs the enemy it keeps creating");
    if (manager.enemyInsPoints.empty())
      ctx.ErrorAt("enemyInsPoints", "a survival level needs at least one point to create its enemies at");
    return;
  }
  // The level's enemies and counted objects register themselves from its tree when it starts.
  engine::GameObject& level = *manager.gameObject();
  const bool enemies = level.GetComponentInChildren<NPCEnemey>(true) != nullptr;
  const bool explosives = level.GetComponentInChildren<ExplosiveEnemy>(true) != nullptr;
  if (manager.gameType == GameType::Hostage) {
    if (!manager.key)
      ctx.ErrorAt("key",
                  "a hostage level needs the key the last enemy reveals: without one it can never be won");
    if (!enemies)
      ctx.ErrorAt("gameType", "a hostage level's key appears when its last enemy dies, and it has no enemy");
    return;
  }
  // Mirrors the test in NormalDeath: "both" is content with either kind present, while the other
  // two modes need an enemy, since an explosive alone does not decide them.
  if (manager.killingType == KillingMode::both ? !enemies && !explosives : !enemies)
    ctx.ErrorAt("killingType", "the level is won by killing its enemies, and it has none");
}

void EnemyManager::Awake() { Live().Reset(this); }

void EnemyManager::OnDestroy() {
  // Cleared only by the manager it points to: if another has already woken and taken the place,
  // the old one's destruction must not remove it.
  if (Live().Get() == this) Live().Reset();
}

void EnemyManager::EnemySpawned(engine::GameObject* enemy) { activeEnemies.emplace_back(enemy); }

void EnemyManager::ExplosiveSpawned(engine::GameObject* exp) { activeExplosives.emplace_back(exp); }

void EnemyManager::WakeEnemy(engine::GameObject& enemy) {
  Enable<kit::NpcBrain>(&enemy);
  Enable<kit::NpcHealth>(&enemy);
  Enable<kit::NpcAttack>(&enemy);
  Enable<kit::MinimapMarker>(&enemy);
}

// The kinds are tested independently. A mine carries its minimap marker on its first child, the
// others on the object itself.
void EnemyManager::WakeExplosive(engine::GameObject& exp) {
  if (auto* prop = exp.GetComponent<kit::ExplosiveProp>()) {
    prop->SetEnabled(true);
    Enable<kit::MinimapMarker>(&exp);
  }
  if (auto* mine = exp.GetComponent<MineExplosion>()) {
    mine->SetEnabled(true);
    Enable<kit::MinimapMarker>(FirstChild(exp));
  }
  if (exp.GetComponent<PlantBomb>()) Enable<kit::MinimapMarker>(&exp);
}

void EnemyManager::ActivateAllEnemies() {
  // Copies: waking a component may register or report objects.
  const auto enemies = activeEnemies;
  for (const auto& enemy : enemies) {
    if (enemy) WakeEnemy(*enemy);
    if (gameType == GameType::Hostage) Enable<kit::MinimapMarker>(hostage.Get());
  }
  const auto explosives = activeExplosives;
  for (const auto& exp : explosives)
    if (exp) WakeExplosive(*exp);
  // Comes after the loops because InstantiateEnemies wakes what it creates. The event is last, so
  // its listeners find everything switched on.
  if (gameMode == Mode::Survival) InstantiateEnemies(maxEnemies);
  onActivate.Invoke();
}

void EnemyManager::ActivateTargets() {
  for (const auto& exp : activeExplosives) {
    // The Target is looked for on the first child of each explosive; entries without a child or a
    // Target are passed over.
    engine::GameObject* child = exp ? FirstChild(*exp) : nullptr;
    if (Target* target = child ? child->GetComponent<Target>() : nullptr) target->ActiveMap();
  }
}

void EnemyManager::InstantiateEnemies(int value) {
  if (value <= 0) return;
  if (!enemyPrefab || enemyInsPoints.empty()) {
    engine::Log::Error("EnemyManager: survival needs an enemy template and at least one spawn point");
    return;
  }
  for (int i = 0; i < value; ++i) {
    const auto& point = enemyInsPoints[engine::Random::Range(0, static_cast<int>(enemyInsPoints.size()))];
    // An empty point uses up its turn without a second pick, so fewer than `value` enemies may
    // appear.
    if (!point) continue;
    if (engine::GameObject* enemy =
            enemyPrefab->Instantiate(point->transform().position(), engine::Quat::Identity()))
      WakeEnemy(*enemy);
  }
}

void EnemyManager::EnemyDead(engine::GameObject* enemy) {
  if (gameMode != Mode::Normal)
    SurvivalDeath(enemy);
  else
    NormalDeath(enemy);
}

void EnemyManager::SurvivalDeath(engine::GameObject* enemy) {
  // Only a registered enemy counts, so a repeated report after its removal neither adds a kill nor
  // creates a replacement.
  if (!Remove(activeEnemies, enemy)) return;
  ++enemyKillCounter_;
  // With maxEnemies at 3, a death that leaves 2 on the list creates one more; one that leaves 3
  // creates none.
  if (static_cast<int>(activeEnemies.size()) < maxEnemies) InstantiateEnemies(1);
  // With a goal of 10, the tenth kill ends the game; the flag keeps the eleventh from reporting it
  // again. A goal of 0 turns this ending off.
  if (killsToEndSurvival > 0 && enemyKillCounter_ >= killsToEndSurvival && !survivalEnded_) {
    survivalEnded_ = true;
    if (GameStateManager* game = GameStateManager::instance())
      game->SurvivalComplete(waitTimeForVictory, enemyKillCounter_);
  }
}

void EnemyManager::NormalDeath(engine::GameObject* enemy) {
  // The reporter may be of either kind, so both lists are searched. Whether it was found is
  // ignored: a repeated report still runs the tests below.
  Remove(activeEnemies, enemy);
  Remove(activeExplosives, enemy);
  const bool noEnemies = activeEnemies.empty();
  if (gameType == GameType::Hostage) {
    // Shown once: a blast after the last enemy reports again, and a key the
    // player took must not come back.
    if (noEnemies && key && !keyRevealed_) {
      keyRevealed_ = true;
      key->SetActive(true);
    }
    return;
  }
  // With no enemies and one barrel left, "both" is not yet won, while "enemies" and "explosives"
  // are.
  const bool won = killingType == KillingMode::both ? noEnemies && activeExplosives.empty() : noEnemies;
  if (!won) return;
  if (GameStateManager* game = GameStateManager::instance()) game->LevelCompleted(waitTimeForVictory);
}
