// Value types of the physics world: collider and body descriptors, query hits
// and trigger events. Conventions are the game's: left-handed, Y up, metres,
// seconds, kilograms, degrees only where Quat says so.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsHandle.h"

namespace engine {

// Layer masks: bit n selects layer n (0..31).
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr std::uint32_t kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();
// Queries never look further than this, whatever distance the caller asks for.
inline constexpr float kMaxQueryDistance = 10000.0f;

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in its own space, before the pose's scale is applied.
// Box: centre and full size. Sphere: centre and radius. Capsule: centre,
// radius, total height including both caps, and axis (0 = X, 1 = Y, 2 = Z).
// Scale follows the usual engine rules: a box scales per axis; a sphere's
// radius by the largest |scale| component; a capsule's height by |scale| on
// its axis and its radius by the larger of the other two. Sizes below 1 mm
// are raised to 1 mm; a capsule shorter than its diameter is a sphere.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center;
  Vec3 size = Vec3::One();
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // out-of-range values mean Y

  static ColliderShape Box(Vec3 center, Vec3 size) { return {ShapeKind::Box, center, size, 0.5f, 2.0f, 1}; }
  static ColliderShape Sphere(Vec3 center, float radius) {
    return {ShapeKind::Sphere, center, Vec3::One(), radius, 2.0f, 1};
  }
  static ColliderShape Capsule(Vec3 center, float radius, float height, int direction = 1) {
    return {ShapeKind::Capsule, center, Vec3::One(), radius, height, direction};
  }
  bool operator==(const ColliderShape&) const = default;
};

// Where a thing is. `scale` is the lossy world scale and only matters for
// colliders.
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::One();
  bool operator==(const Pose&) const = default;
};

// A collider. Without a body it is static and `pose` is its world pose, which
// the caller rewrites whenever the collider's transform moves. With a body,
// `pose` position and rotation are relative to the body (its scale is still
// the world scale) and the collider moves with the body.
struct ColliderDesc {
  ColliderShape shape;
  Pose pose;
  BodyId body;
  std::uint32_t layer = 0;  // 0..31; anything else falls back to 0
  bool isTrigger = false;
  bool enabled = true;
  void* user = nullptr;  // the caller's own pointer, handed back in hits and events
};

// A rigid body's tunables. Mass must be positive (a bad value falls back to
// 1 kg); drags and the angular velocity cap must be non-negative. The centre
// of mass is the body's origin; inertia is approximated from the bounds of its
// solid colliders.
struct BodySettings {
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;                // 1/s: v is scaled by 1 / (1 + drag * dt) every step
  float angularDrag = 0.05f;        // 1/s, same rule for angular velocity
  float maxAngularVelocity = 7.0f;  // rad/s
  bool operator==(const BodySettings&) const = default;
};

struct BodyDesc {
  Vec3 position;
  Quat rotation;
  BodySettings settings;
};

struct WorldHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;  // along the ray; for sphere casts, the travel of the sphere's centre
  ColliderId collider;
  BodyId body;  // none for static colliders
  void* user = nullptr;
};

enum class TriggerPhase { Enter, Stay, Exit };

// `trigger` is a trigger collider; `other` may be a trigger too, in which case
// `trigger` is the one with the smaller handle.
struct TriggerEvent {
  TriggerPhase phase = TriggerPhase::Enter;
  ColliderId trigger;
  ColliderId other;
  void* triggerUser = nullptr;
  void* otherUser = nullptr;
};

}  // namespace engine
