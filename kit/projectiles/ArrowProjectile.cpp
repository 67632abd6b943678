/*
 * Flies an arrow by physics and finds its hits with a ray cast ahead of it. The weapon places the
 * arrow and sets its shot values, then calls Initialize; from there FixedUpdate leads to Strike
 * and Stick, while Update runs the clock. They share stuck_, which ends the flight and picks the
 * lifetime, and age_, which restarts on impact.
 */
#include "kit/projectiles/ArrowProjectile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "kit/combat/Damageable.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/effects/ObjectPool.h"

namespace kit {

namespace {
constexpr float kMinFlightSpeed = 0.1f;  // m/s; slower arrows keep their heading
}

void ArrowProjectile::OnEnable() { Rearm(); }

// A reused arrow can come back as Stick left it, kinematic and stuck, so both are undone before
// the next flight.
void ArrowProjectile::Rearm() {
  age_ = 0;
  stuck_ = false;
  if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = false;
}

void ArrowProjectile::Initialize() {
  Rearm();
  // Strike reports this point as the attacker's position, so the arrow must be in place before
  // Initialize runs.
  launchPosition_ = transform().position();
  if (!shooter) shooter.Reset(engine::GameObject::FindWithTag(ImpactEffects::kPlayerTag));
  if (engine::GameObject* m = model.Get()) m->SetActive(visibleDelay <= 0);
}

void ArrowProjectile::Update() {
  age_ += engine::Time::deltaTime();
  engine::GameObject* m = model.Get();
  if (m && !m->activeSelf() && age_ >= visibleDelay) m->SetActive(true);
  if (age_ >= (stuck_ ? stuckLifetime : flightLifetime)) ObjectPool::Release(gameObject());
}

bool ArrowProjectile::Ignores(const engine::RaycastHit& hit) const {
  if (hit.collider->isTrigger) return true;
  engine::GameObject* own = shooter.Get();
  // Climbs from the collider so that child colliders of the shooter count as the shooter; a null
  // shooter matches nothing.
  for (engine::GameObject* o = hit.collider->gameObject(); o; o = o->parent())
    if (o == own || o == gameObject()) return true;
  return false;
}

void ArrowProjectile::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (stuck_ || !body) return;
  engine::Vec3 velocity = body->velocity();
  float speed = velocity.Magnitude();
  if (speed < kMinFlightSpeed) return;
  body->SetRotation(engine::Quat::LookRotation(velocity));
  // Where the tip will be after the coming step, so nothing thin slips between steps.
  float reach = tipOffset + speed * engine::Time::fixedDeltaTime();
  // At 50 m/s with a 0.02 s step and the default tip offset, reach is 0.4 + 50 * 0.02 = 1.4 m.
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform().position(), velocity, hit, reach, hitMask) && !Ignores(hit))
    Strike(hit, velocity);
}

void ArrowProjectile::Strike(const engine::RaycastHit& hit, engine::Vec3 velocity) {
  engine::Vec3 direction = velocity.Normalized();
  auto* body = GetComponent<engine::Rigidbody>();
  if (engine::Rigidbody* target = hit.rigidbody)
    target->AddForceAtPosition(velocity * body->mass, hit.point, engine::ForceMode::Impulse);
  if (auto* damageable = hit.collider->gameObject()->GetComponentInParent<Damageable>()) {
    DamageInfo info;
    info.amount = damage + damageAddAmt;
    info.direction = direction;
    info.attackerPosition = launchPosition_;
    info.attacker = shooter;
    info.fromPlayer = fromPlayer;
    damageable->ApplyDamage(info);
  }
  if (auto* effects = engine::GameObject::FindObjectOfType<ImpactEffects>())
    effects->ImpactEffect(hit.collider, hit.point, !fromPlayer, false, hit.normal);
  Stick(hit, direction);
}

void ArrowProjectile::Stick(const engine::RaycastHit& hit, engine::Vec3 direction) {
  stuck_ = true;
  age_ = 0;
  auto* body = GetComponent<engine::Rigidbody>();
  body->SetVelocity(engine::Vec3::Zero());
  body->SetAngularVelocity(engine::Vec3::Zero());
  body->isKinematic = true;
  // Half draw gives 0.3 + 0.7 * 0.5 = 0.65 of the default 0.15 m, about 0.10 m; an undrawn shot
  // still sinks in by 0.3 of it.
  float depth = penetration * std::clamp(0.3f + 0.7f * velFactor, 0.0f, 1.0f);
  // The origin lies tipOffset behind the tip, so it is set back by that much to leave the tip at
  // the wanted depth.
  body->SetPosition(hit.point + direction * (depth - tipOffset));
  engine::GameObject* struck = hit.collider->gameObject();
  // Ride along with things that move; a static wall keeps the arrow in the world.
  if (hit.rigidbody || struck->GetComponentInParent<Damageable>()) gameObject()->SetParent(struck);
}

}  // namespace kit
