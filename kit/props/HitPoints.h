// The hit points of a prop: damage wears them down, and the prop gives way
// exactly once, on the hit that takes them to zero. Also the two small rules
// every prop shares about a hit.
#pragma once

#include "engine/core/Math.h"
#include "kit/combat/Damageable.h"

namespace kit {

// A weapon's plain hit: an amount and nothing else.
inline DamageInfo PlainDamage(float amount) {
  DamageInfo info;
  info.amount = amount;
  return info;
}

// Which way a hit drives a prop at `at`: away from a blast's centre, else along the shot.
inline engine::Vec3 BlowDirection(const DamageInfo& info, engine::Vec3 at) {
  return (info.explosion ? at - info.attackerPosition : info.direction).Normalized();
}

struct HitPoints {
  float value = 0;
  bool spent = false;

  // True on the one hit that used the points up. Amounts that are not
  // positive (or not numbers) do nothing: props are never healed by a hit.
  bool Take(float amount) {
    if (spent || !(amount > 0)) return false;
    value -= amount;
    if (value > 0) return false;
    spent = true;
    return true;
  }
};

}  // namespace kit
