// Moves an upright capsule through the physics world by code, the way a
// character controller does: swept, so no speed carries it through a wall
// however thin; sliding along walls; stepping up ledges up to `stepOffset`;
// walking slopes up to `slopeLimit` and snapping to the ground on the way
// down; pushing itself out of anything it was left overlapping.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace kit {

struct CapsuleSettings {
  float radius = 0.4f;      // metres
  float height = 1.8f;      // metres, caps included
  float stepOffset = 0.4f;  // the highest ledge it steps onto
  float slopeLimit = 45;    // degrees; steeper ground is a wall
  float skinWidth = 0.02f;  // the gap it keeps to surfaces
  std::uint32_t layerMask = 0;
};

struct CapsuleMove {
  engine::Vec3 feet;          // the new bottom of the capsule
  bool grounded = false;      // standing on walkable ground
  bool hitCeiling = false;    // an upward move was stopped
  engine::Vec3 groundNormal;  // of the ground below, when grounded
  engine::Vec3 pushedOut;     // of the move, how far it was put out of what it overlapped: no travel
};

class CapsuleMover {
 public:
  explicit CapsuleMover(const CapsuleSettings& settings) : s_(settings) {}

  // Moves the capsule standing at `feet` by `displacement`. Only a capsule
  // that was grounded steps up ledges and snaps down to the ground.
  CapsuleMove Move(engine::Vec3 feet, engine::Vec3 displacement, bool wasGrounded) const;
  // Whether the capsule at `feet` has room to grow to `height` (standing up).
  bool HasRoomFor(engine::Vec3 feet, float height) const;

 private:
  struct Down {
    bool hit = false;
    float travel = 0;  // how far the capsule may go down before touching
    engine::Vec3 normal;
    float surface = 0;  // height of the ground it touches (the top of a ledge it touches the edge of)
    bool walkable = false;
  };

  engine::Vec3 Center(engine::Vec3 feet) const { return feet + engine::Vec3(0, s_.height * 0.5f, 0); }
  bool Cast(engine::Vec3 center, engine::Vec3 direction, float distance, engine::RaycastHit& hit) const;
  // Moves as far as `distance` allows along `direction`; returns the travel.
  float Advance(engine::Vec3& center, engine::Vec3 direction, float distance) const;
  // Ledges whose top is above `climbTop` (a height) are walls, whatever their
  // normal: the rounded bottom would otherwise ride up any edge lower than its radius.
  void Slide(engine::Vec3& center, engine::Vec3 displacement, float climbTop) const;
  Down ProbeDown(engine::Vec3 center, float distance) const;
  // Whether the capsule may stand on what `hit` touched; `surface` is the height of that ground.
  bool Walkable(engine::Vec3 center, const engine::RaycastHit& hit, float& surface) const;

  CapsuleSettings s_;
};

}  // namespace kit
