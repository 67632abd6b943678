/*
 * Turns damage into lost hit points, and the loss of the last into a death that happens once.
 * ApplyDamage and Kill both end in Die, which sets dead_ first, stops the NPC, starts the Fall
 * routine and then invokes onDeath. lastDamage_ links the steps: it is stored before Die, which
 * takes the direction of the fall from it.
 */
#include "kit/npc/NpcHealth.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "kit/nav/NavAgent.h"
#include "kit/npc/NpcAttack.h"
#include "kit/npc/NpcBrain.h"

namespace kit {

void NpcHealth::ApplyDamage(const DamageInfo& info) { ApplyDamage(info, nullptr, {}); }

void NpcHealth::ApplyDamage(const DamageInfo& info, engine::Rigidbody* hitBody, engine::Vec3 bodyForce) {
  // A NaN amount would turn the hit points into NaN, which never compares as <= 0, so no later
  // damage could kill; a negative one would heal.
  if (dead_ || !isActiveAndEnabled() || !std::isfinite(info.amount) || info.amount <= 0) return;
  lastDamage_ = info;
  hitPoints -= info.amount;
  if (hitPoints <= 0) {
    Die(hitBody, bodyForce);
    return;
  }
  if (NpcBrain* brain = GetComponent<NpcBrain>()) brain->OnAttacked(info);
}

void NpcHealth::Kill() {
  if (!dead_) Die(nullptr, {});
}

void NpcHealth::Die(engine::Rigidbody* hitBody, engine::Vec3 bodyForce) {
  dead_ = true;
  hitPoints = 0;
  StopActing();
  if (hitBody && !hitBody->isKinematic) hitBody->AddForce(bodyForce, engine::ForceMode::Impulse);
  if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>()) animator->SetTrigger("Die");
  engine::Vec3 away = lastDamage_.direction;
  if (away.SqrMagnitude() < 1e-6f) away = transform().position() - lastDamage_.attackerPosition;
  StartRoutine("Fall", Fall(away));
  onDeath.Invoke();
}

void NpcHealth::StopActing() {
  if (auto* brain = GetComponent<NpcBrain>()) brain->SetEnabled(false);
  if (auto* attack = GetComponent<NpcAttack>()) attack->SetEnabled(false);
  if (auto* agent = GetComponent<NavAgent>()) agent->SetEnabled(false);
  // A corpse neither stops bullets nor blocks the way.
  for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>())
    collider->SetEnabled(false);
}

engine::Routine NpcHealth::Fall(engine::Vec3 away) {
  engine::Vec3 flat{away.x, 0, away.z};
  flat = flat.Normalized();
  if (flat.SqrMagnitude() == 0) flat = -transform().forward();
  // Tips over about the feet, head first away from the blow.
  const engine::Vec3 axis = engine::Vec3::Cross(engine::Vec3::Up(), flat);
  // For a blow going along +z the axis is +x, and 90 degrees about it carries the head from up to
  // +z.
  const engine::Quat standing = transform().rotation();
  const engine::Quat lying = engine::Quat::AngleAxis(90.0f, axis) * standing;
  // At 0.3 s of 0.6 the body is halfway, at 45 degrees. A fallTime of 0 skips the loop, and the
  // division with it, and lies down at once.
  for (float t = 0; t < fallTime; t += engine::Time::deltaTime()) {
    transform().SetRotation(engine::Quat::Slerp(standing, lying, t / fallTime));
    co_await engine::NextFrame();
  }
  transform().SetRotation(lying);
}

}  // namespace kit
