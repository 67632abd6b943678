#include "kit/combat/Explosion.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "kit/combat/Damageable.h"

namespace kit {

namespace {

// A line past this many triggers or own colliders counts as blocked: the
// level would have to be built very strangely to need more.
constexpr int kMaxPassThroughs = 8;
// Past a passable surface the line starts again this far in (metres): nearer
// than the physics shapes' collision margin, the surface would be hit again.
constexpr float kStepPast = 0.05f;

bool IsInTree(const engine::GameObject* object, const engine::GameObject* root) {
  for (const engine::GameObject* o = object; o; o = o->parent())
    if (o == root) return true;
  return false;
}

engine::Vec3 MiddleOf(engine::Collider& collider) {
  return collider.transform().TransformPoint(collider.center);
}

// The highest object up the parent chain that can take damage: one NPC with
// many hit-zone colliders is hurt once, through its health on the root.
engine::Component* DamageOwner(engine::GameObject* object) {
  engine::Component* owner = nullptr;
  for (engine::GameObject* o = object; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<Damageable*>(c.get())) {
        owner = c.get();
        break;
      }
  return owner;
}

struct Target {
  engine::Ref<engine::Component> damageable;
  engine::Ref<engine::Rigidbody> body;
  float distance = 0;
};

template <typename T>
bool Contains(const std::vector<Target>& targets, engine::Ref<T> Target::*member, const T* item) {
  return std::any_of(targets.begin(), targets.end(),
                     [&](const Target& t) { return (t.*member).Get() == item; });
}

std::vector<Target> FindTargets(const ExplosionSettings& blast) {
  std::vector<Target> targets;
  for (engine::Collider* collider :
       engine::Physics::OverlapSphere(blast.center, blast.radius, blast.layerMask)) {
    if (collider->isTrigger || IsInTree(collider->gameObject(), blast.source)) continue;
    engine::Component* damageable = DamageOwner(collider->gameObject());
    engine::Rigidbody* body = collider->attachedRigidbody();
    if (damageable && Contains(targets, &Target::damageable, damageable)) damageable = nullptr;
    if (body && Contains(targets, &Target::body, body)) body = nullptr;
    if (!damageable && !body) continue;
    if (!Explosion::InSight(blast.center, *collider, blast.source, blast.sightMask)) continue;
    targets.push_back({damageable, body, engine::Vec3::Distance(blast.center, MiddleOf(*collider))});
  }
  return targets;
}

float DamageAt(const ExplosionSettings& blast, float distance) {
  if (!blast.falloff || blast.radius <= 0) return blast.damage;
  return blast.damage * std::clamp(1.0f - distance / blast.radius, 0.0f, 1.0f);
}

}  // namespace

bool Explosion::InSight(engine::Vec3 center, engine::Collider& target, engine::GameObject* source,
                        std::uint32_t sightMask) {
  engine::GameObject* owner = target.gameObject();
  if (engine::Rigidbody* body = target.attachedRigidbody()) owner = body->gameObject();
  if (engine::Component* damageable = DamageOwner(target.gameObject())) owner = damageable->gameObject();
  engine::Vec3 end = MiddleOf(target);
  engine::Vec3 from = center;
  for (int i = 0; i <= kMaxPassThroughs; ++i) {
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(from, end, hit, sightMask)) return true;
    engine::GameObject* hitObject = hit.collider->gameObject();
    if (hit.collider == &target || IsInTree(hitObject, owner)) return true;
    bool passable = hit.collider->isTrigger || IsInTree(hitObject, source);
    if (!passable) return false;
    if (engine::Vec3::Distance(hit.point, end) <= kStepPast) return true;
    from = hit.point + (end - from).Normalized() * kStepPast;
  }
  return false;
}

ExplosionResult Explosion::Detonate(const ExplosionSettings& blast) {
  // Targets are collected before anyone is hurt: a hurt barrel may go off
  // at once and run its own pass while this one is still going.
  std::vector<Target> targets = FindTargets(blast);
  ExplosionResult result;
  float forceRadius = blast.forceRadius > 0 ? blast.forceRadius : blast.radius;
  for (const Target& t : targets) {
    float amount = DamageAt(blast, t.distance);
    auto* damageable = dynamic_cast<Damageable*>(t.damageable.Get());
    if (damageable && amount > 0) {
      DamageInfo info;
      info.amount = amount;
      info.attackerPosition = blast.center;
      info.attacker = blast.attacker;
      info.fromPlayer = blast.fromPlayer;
      info.explosion = true;
      damageable->ApplyDamage(info);
      ++result.damaged;
    }
    if (engine::Rigidbody* body = t.body.Get()) {
      body->AddExplosionForce(blast.force * body->mass, blast.center, forceRadius, blast.upwardsModifier,
                              engine::ForceMode::Impulse);
      ++result.pushed;
    }
  }
  return result;
}

}  // namespace kit
