/*
 * Counts down hits on a range target and, at zero, runs its fall once. The fall takes the target
 * off its shooting point's list, reports it, hands it to physics, and tells the listeners last.
 */
#include "game/play/Target.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/play/EnemyManager.h"
#include "game/play/ShootingPoint.h"
#include "kit/platform/MinimapMarker.h"

void Target::Describe(engine::TypeBuilder<Target>& t) {
  t.Field("shootingPoint", &Target::shootingPoint)
      .Field("onFall", &Target::onFall)
      .Method("OnBulletHit", &Target::OnBulletHit)
      .Method("ActiveMap", &Target::ActiveMap)
      .Method("HideMap", &Target::HideMap);
}

void Target::Awake() {
  const auto& children = gameObject()->children();
  map.Reset(children.empty() ? nullptr : children.front());
  // Range leaves out its upper bound, so the + 1 is what makes 9 hits possible.
  hitCount = engine::Random::Range(kFewestHits, kMostHits + 1);
  // A target placed under its shooting point belongs to it without a reference
  // (a template's copy cannot be given one).
  if (!shootingPoint) shootingPoint.Reset(gameObject()->GetComponentInParent<ShootingPoint>());
}

void Target::OnBulletHit() {
  --hitCount;
  // Later hits still lower the count, so `check` is what keeps a fallen target from being reported
  // again.
  if (hitCount > 0 || check) return;
  engine::GameObject* parent = gameObject()->parent();
  // Off the list first, so that the player leaving the zone no longer hides the fallen target.
  if (shootingPoint) shootingPoint->RemoveTargets(parent);
  if (EnemyManager* manager = EnemyManager::instance()) manager->EnemyDead(parent);
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetEnabled(false);
  if (!GetComponent<engine::Rigidbody>()) gameObject()->AddComponent<engine::Rigidbody>();
  HideMap();
  check = true;
  onFall.Invoke();
}

void Target::ActiveMap() {
  if (!map) return;
  if (auto* marker = map->GetComponent<kit::MinimapMarker>()) marker->SetEnabled(true);
}

void Target::HideMap() {
  // Once the marker is destroyed, `map` tests as unset, so a later ActiveMap does nothing.
  if (map) engine::GameObject::Destroy(map.Get());
}
