// One round a soldier fired, as its gunfire effects need it: where it left,
// which way it flew, and what it struck (null when it flew its whole range).
#pragma once

#include "engine/core/Math.h"

namespace engine {
struct RaycastHit;
}

namespace kit {

struct NpcShot {
  engine::Vec3 muzzle;
  engine::Vec3 direction;  // unit length
  const engine::RaycastHit* hit = nullptr;
  float range = 0;  // metres the round flies when it meets nothing

  // Where the round stopped: the hit point, or the end of its range.
  engine::Vec3 End() const;
  // The round struck the player (a collider tagged "Player").
  bool HitPlayer() const;
};

}  // namespace kit
