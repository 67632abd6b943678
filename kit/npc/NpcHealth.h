// An NPC's hit points and death. Damage arrives from the weapon, explosions,
// hit zones and testing aids; it is ignored while the component is switched
// off (the enemy manager switches it on with the brain) and once dead.
//
// Death: hit points reach 0. The brain, the attack and the navigation agent
// stop, every collider of the NPC stops taking shots and blocking the way,
// the body falls away from the attack over `fallTime`, a hit body (a loose
// part) gets its push, the animator gets the trigger "Die", and `onDeath`
// runs its designer-bound calls (the enemy template binds NPCEnemey.Dead).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UiEvent.h"
#include "kit/combat/Damageable.h"

namespace engine {
class Rigidbody;
}

namespace kit {

class NpcHealth : public engine::Component, public Damageable {
  ENGINE_TYPE(NpcHealth, engine::Component)
 public:
  float hitPoints = 100.0f;
  float fallTime = 0.6f;  // seconds from standing to lying
  engine::UiEvent<> onDeath;

  void ApplyDamage(const DamageInfo& info) override;
  // As the weapon and explosions call it: `hitBody` (may be null) is pushed
  // by `bodyForce` (an impulse, N·s) when the hit kills.
  void ApplyDamage(const DamageInfo& info, engine::Rigidbody* hitBody, engine::Vec3 bodyForce);
  bool IsDead() const { return dead_; }
  // Dies at once, whatever the hit points: the NPC fell out of the world.
  void Kill();
  // The damage of the last hit taken, for the brain's reaction.
  const DamageInfo& lastDamage() const { return lastDamage_; }

  static void Describe(engine::TypeBuilder<NpcHealth>& t) {
    t.Field("hitPoints", &NpcHealth::hitPoints)
        .Field("fallTime", &NpcHealth::fallTime)
        .Field("onDeath", &NpcHealth::onDeath);
  }

 private:
  void Die(engine::Rigidbody* hitBody, engine::Vec3 bodyForce);
  void StopActing();
  engine::Routine Fall(engine::Vec3 away);

  bool dead_ = false;
  DamageInfo lastDamage_;
};

}  // namespace kit
