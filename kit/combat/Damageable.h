// What a shot, a blast, a melee swing or a testing aid does to whatever it
// hurts. Components that can take damage (NPC health and hit zones, the player,
// props, mines) implement Damageable, so an explosion or the scripted player can
// damage an object without knowing what it is.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace kit {

struct DamageInfo {
  float amount = 0;                          // hit points to take away
  engine::Vec3 direction;                    // attack direction, not necessarily normalised; zero for none
  engine::Vec3 attackerPosition;             // where the damage came from (a muzzle, a blast centre)
  engine::Ref<engine::GameObject> attacker;  // null for none (e.g. a mine's blast)
  bool fromPlayer = false;
  bool explosion = false;
};

class Damageable {
 public:
  virtual void ApplyDamage(const DamageInfo& info) = 0;

 protected:
  ~Damageable() = default;
};

}  // namespace kit
