/*
 * Shows and hides a list of target objects as the player enters and leaves, while fallen targets
 * are taken off that list through RemoveTargets.
 */
#include "game/play/ShootingPoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/play/Target.h"

void ShootingPoint::Awake() {
  if (!targets.empty()) return;
  // The parent is listed, not the target itself. A target directly under this point is left out,
  // as its parent is the point, and hiding that would switch off the point too.
  for (Target* target : gameObject()->GetComponentsInChildren<Target>(true))
    if (engine::GameObject* parent = target->gameObject()->parent(); parent && parent != gameObject())
      targets.emplace_back(parent);
}

void ShootingPoint::RemoveTargets(engine::GameObject* g) {
  auto it = std::find_if(targets.begin(), targets.end(), [g](const auto& t) { return t.Get() == g; });
  if (it != targets.end()) targets.erase(it);
}

void ShootingPoint::ShowTargets(bool shown) {
  for (const auto& target : targets)
    if (target) target->SetActive(shown);
}

void ShootingPoint::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->tag != "Player") return;
  ShowTargets(true);
  if (!enemyMan) enemyMan.Reset(EnemyManager::instance());
  if (enemyMan) enemyMan->ActivateTargets();
}

void ShootingPoint::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject()->tag == "Player") ShowTargets(false);
}
