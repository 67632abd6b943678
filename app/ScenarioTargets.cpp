/*
 * Turns a target, as a script names it, into an object of the running game, and an object into the
 * point to walk to or shoot at. ResolveTarget searches afresh on each call and keeps nothing, so
 * the same target can give another object in a later step. A search that finds nothing returns
 * null and puts the reason in `why`, which a successful one leaves untouched.
 */
#include "app/ScenarioTargets.h"

#include <limits>

#include "engine/physics/Collider.h"
#include "kit/npc/NpcHealth.h"

namespace scenario {

std::vector<engine::GameObject*> LivingEnemies(const ScenarioWorld& world) {
  std::vector<engine::GameObject*> living;
  for (kit::NpcHealth* health : world.All<kit::NpcHealth>())
    if (!health->IsDead() && health->gameObject()->activeInHierarchy())
      living.push_back(health->gameObject());
  return living;
}

namespace {
// Nearest to the player, or to the world's origin without one; switched off or not.
engine::GameObject* NearestLivingEnemy(const ScenarioWorld& world, std::string& why) {
  engine::GameObject* player = world.Player();
  const engine::Vec3 from = player ? TargetPoint(*player) : engine::Vec3::Zero();
  engine::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::GameObject* enemy : LivingEnemies(world)) {
    // Squared distances sort the same way as distances, so no root is needed. On an exact tie the
    // strict comparison keeps the enemy listed first.
    const float d = (TargetPoint(*enemy) - from).SqrMagnitude();
    if (d < best) {
      best = d;
      nearest = enemy;
    }
  }
  if (!nearest) why = "no living enemy";
  return nearest;
}
}  // namespace

engine::GameObject* ResolveTarget(const TargetSpec& target, const ScenarioWorld& world, std::string& why) {
  engine::GameObject* found = nullptr;
  switch (target.kind) {
    case TargetSpec::Kind::Enemy:
      return NearestLivingEnemy(world, why);
    case TargetSpec::Kind::Tag:
      found = engine::GameObject::FindWithTag(target.value);
      break;
    case TargetSpec::Kind::Name:
      found = engine::GameObject::Find(target.value);
      break;
    case TargetSpec::Kind::Path:
      found = world.Find(target.value);
      // The path search also returns inactive objects, so they are turned away here, with a reason
      // that tells them from a missing one.
      if (found && !found->activeInHierarchy()) {
        why = target.value + " inactive";
        return nullptr;
      }
      break;
  }
  if (!found) why = "no active object for " + target.Text();
  return found;
}

engine::Vec3 TargetPoint(const engine::GameObject& object) { return object.transform().position(); }

engine::Vec3 AimPoint(engine::GameObject& object) {
  auto* collider = object.GetComponent<engine::Collider>();
  if (!collider) collider = object.GetComponentInChildren<engine::Collider>();
  if (!collider) return TargetPoint(object);
  // The centre is given in the collider's own space, and the collider may sit on a child, so its
  // own transform converts it.
  return collider->transform().TransformPoint(collider->center);
}

}  // namespace scenario
