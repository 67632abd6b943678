// Scene queries and world settings for game code, over the current engine's
// physics. Queries see every transform and layer change and every collider
// enabled or disabled since the last step (changes to a collider's own fields
// count from the next step). They hit trigger colliders too (test
// hit.collider->isTrigger to skip them) and never see disabled ones or those
// whose shape holds the ray's origin. Directions need not be unit length.
// Layer masks: bit n selects layer n. Without an engine every query finds
// nothing.
//
// The first query after any transform or layer changed compares every
// enabled collider's transform with the pose last pushed, a few nanoseconds
// per collider; queries in a row with nothing moved between them skip it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsScene;

class Physics {
 public:
  // m/s², (0, -9.81, 0) by default.
  static Vec3 gravity();
  static void SetGravity(Vec3 acceleration);

  // True when the ray meets a collider on `layerMask` within `maxDistance`;
  // `hit` then describes the nearest one and is left alone otherwise.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfiniteDistance,
                      std::uint32_t layerMask = kDefaultRaycastLayers);
  // The same along the segment from `start` to `end`.
  static bool Linecast(Vec3 start, Vec3 end, std::uint32_t layerMask = kDefaultRaycastLayers);
  static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit,
                       std::uint32_t layerMask = kDefaultRaycastLayers);
  // A sphere of `radius` moved from `origin` along `direction`.
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                         float maxDistance = kInfiniteDistance,
                         std::uint32_t layerMask = kDefaultRaycastLayers);
  // A capsule standing along Y (`height` in total, caps included) centred at
  // `center`, moved along `direction`: the first solid collider it meets
  // (triggers are skipped), as a character controller needs.
  static bool CapsuleCast(Vec3 center, float radius, float height, Vec3 direction, RaycastHit& hit,
                          float maxDistance, std::uint32_t layerMask = kDefaultRaycastLayers);
  // The shortest move out of every solid collider on the mask the capsule overlaps.
  static Vec3 CapsuleDepenetration(Vec3 center, float radius, float height,
                                   std::uint32_t layerMask = kDefaultRaycastLayers);
  // Colliders with any part within `radius` of `center`.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                              std::uint32_t layerMask = kAllLayers);
  // The same into the caller's list (cleared first): a list kept from frame
  // to frame makes a per-frame check allocate nothing.
  static void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out,
                            std::uint32_t layerMask = kAllLayers);

  // Stops contacts and trigger events between the two (queries still see
  // both) until undone or either is destroyed. Both must have woken.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

 private:
  // The current engine's physics with every change a query on `layers` can
  // meet pushed; null without an engine.
  static PhysicsScene* Synced(std::uint32_t layers = ~0u);
};

}  // namespace engine
