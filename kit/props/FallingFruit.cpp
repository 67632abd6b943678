/*
 * Takes damage until its hit points are used up, then leaves its parent and drops as a physics
 * body pushed along the blow.
 */
#include "kit/props/FallingFruit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

void FallingFruit::ApplyDamage(float amount) { ApplyDamage(PlainDamage(amount)); }

void FallingFruit::ApplyDamage(const DamageInfo& info) {
  if (health_.Take(info.amount)) Fall(info);
}

void FallingFruit::Fall(const DamageInfo& info) {
  gameObject()->SetParent(nullptr);
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
  // An existing body may be kinematic or disabled; both are changed before the push so that it can
  // move.
  body->isKinematic = false;
  body->useGravity = true;
  body->SetEnabled(true);
  body->AddForce(BlowDirection(info, transform().position()) * nudgeSpeed, engine::ForceMode::VelocityChange);
}

}  // namespace kit
