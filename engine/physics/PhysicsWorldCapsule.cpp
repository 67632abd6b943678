// Character queries of the physics world: a swept capsule and the way out of
// an overlap, so that a player capsule can be moved by code without passing
// through walls however fast it goes.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PenetrationCollector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SolidSweepCollector.h"

namespace engine {

namespace {
// Moving out of one surface can push the capsule into another, as in a corner, so contacts are
// gathered afresh for each pass, up to this many.
constexpr int kDepenetrationPasses = 4;
// Overlap up to this depth counts as free, so that resting contact and rounding noise don't cause
// tiny pushes.
constexpr float kDepenetrationSlop = 1e-4f;

// A finite height below twice the radius passes, even a negative one: MakeCapsule turns it into a
// sphere.
bool ValidCapsule(Vec3 center, float radius, float height) {
  return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) && radius > 0.0f &&
         std::isfinite(radius) && std::isfinite(height);
}

// Bullet's capsule height is the straight part between the caps.
btCapsuleShape MakeCapsule(float radius, float height) {
  // Height 1.8 with radius 0.3 leaves a straight part of 1.2; height 0.5 would give -0.1, which is
  // held at 0.
  return btCapsuleShape(radius, std::max(height - 2.0f * radius, 0.0f));
}
}  // namespace

std::optional<WorldHit> PhysicsWorld::CapsuleCast(Vec3 center, float radius, float height, Vec3 direction,
                                                  float maxDistance, std::uint32_t layerMask) const {
  Vec3 unit = direction.Normalized();
  // The negated comparison also refuses a NaN maxDistance, which a plain <= 0 test would let
  // through.
  if (!ValidCapsule(center, radius, height) || unit == Vec3::Zero() || !(maxDistance > 0.0f))
    return std::nullopt;
  float length = std::min(maxDistance, kMaxQueryDistance);
  btCapsuleShape capsule = MakeCapsule(radius, height);
  btTransform from(btQuaternion::getIdentity(), ToBullet(center));
  btTransform to(btQuaternion::getIdentity(), ToBullet(center + unit * length));
  SolidSweepCollector collector(layerMask);
  world->convexSweepTest(&capsule, from, to, collector);
  if (!collector.Closest()) return std::nullopt;
  const ShapeHit& found = *collector.Closest();
  const PhysicsCollider& collider = *colliders.AtIndex(found.slot);
  WorldHit hit;
  // The fraction is of the capped length, not of maxDistance: 0.25 of a 40 m sweep means the
  // centre travelled 10 m.
  hit.distance = found.fraction * length;
  hit.point = FromBullet(found.point);
  hit.normal = FromBullet(found.normal).Normalized();
  hit.collider = colliders.HandleAt(found.slot);
  hit.body = collider.desc.body;
  hit.user = collider.desc.user;
  return hit;
}

Vec3 PhysicsWorld::CapsuleDepenetration(Vec3 center, float radius, float height,
                                        std::uint32_t layerMask) const {
  if (!ValidCapsule(center, radius, height)) return Vec3::Zero();
  btCapsuleShape capsule = MakeCapsule(radius, height);
  // The probe only borrows the capsule and is never added to the world, so both can live on the
  // stack for this call.
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  Vec3 moved;
  for (int pass = 0; pass < kDepenetrationPasses; ++pass) {
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center + moved)));
    PenetrationCollector collector(probe, layerMask);
    world->contactTest(&probe, collector);
    if (collector.Depth() <= kDepenetrationSlop) break;
    // Push() gives only the direction; the length of the move is Depth().
    moved += FromBullet(collector.Push()).Normalized() * static_cast<float>(collector.Depth());
  }
  // An offset to add to center, zero when nothing overlaps. The move made in the last pass is not
  // tested again.
  return moved;
}

}  // namespace engine
