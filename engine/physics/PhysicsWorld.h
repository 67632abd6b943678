// The engine's physics world, on Bullet. Knows colliders, rigid bodies and
// triggers by handle (see PhysicsHandle) and nothing of game objects: the
// component layer owns the mapping, through the `user` pointer each collider
// carries.
//
// Time: Step(dt) advances exactly one step of dt seconds (the engine calls it
// with its fixed step as often as game time requires). Before a step the
// caller writes the poses of static colliders and kinematic bodies; after it,
// it reads dynamic bodies back and handles TriggerEvents().
//
// Bodies: dynamic bodies are moved by gravity, forces and contacts; kinematic
// ones only by SetBodyPose, and they push dynamic bodies out of their way.
// Any force, velocity or pose written to a sleeping body wakes it, and so does
// losing a static collider or body it rests on. Bodies touching a kinematic
// body stay awake (Bullet's rule). A body's centre of mass is its origin.
// Contacts use friction 0.6 per collider (Bullet multiplies the pair's) and
// no bounce.
//
// Queries see every change made since the last step, hit triggers (the game
// filters them itself), never see disabled colliders, and ignore colliders
// that contain the ray's origin or the cast sphere's start. Directions need
// not be unit length; a zero direction hits nothing. Distances are capped at
// kMaxQueryDistance. Queries reuse internal scratch space, so a world must be
// used from one thread at a time.
//
// Handles: every operation on a stale or unknown handle is a no-op; getters
// answer defaults (zero, identity, false, none).
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CollisionIgnoreTable.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SlotMap.h"
#include "engine/physics/TriggerTracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
class btTransform;

namespace engine {

class StepPairFilter;
struct ShapeHit;

class PhysicsWorld {
 public:
  static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One step of dt seconds; a dt that is not a positive finite number is
  // refused (logged) and nothing happens, events included.
  void Step(float dt);
  Vec3 Gravity() const { return gravity; }
  void SetGravity(Vec3 acceleration);

  // --- Bodies -------------------------------------------------------------
  BodyId AddBody(const BodyDesc& desc);
  // Colliders still attached stay in the world as static colliders at their
  // current world pose.
  bool RemoveBody(BodyId body);
  bool IsAlive(BodyId body) const { return bodies.Find(body) != nullptr; }
  BodySettings GetBodySettings(BodyId body) const;
  void SetBodySettings(BodyId body, const BodySettings& settings);

  Vec3 BodyPosition(BodyId body) const;
  Quat BodyRotation(BodyId body) const;
  // Teleports a dynamic body (keeping its velocity); moves a kinematic one,
  // which then pushes dynamic bodies in the next step.
  void SetBodyPose(BodyId body, Vec3 position, Quat rotation);
  Vec3 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, Vec3 velocity);
  Vec3 AngularVelocity(BodyId body) const;  // rad/s
  void SetAngularVelocity(BodyId body, Vec3 velocity);
  bool IsSleeping(BodyId body) const;
  void WakeUp(BodyId body);

  // Forces act on dynamic bodies only (see ForceMode).
  void AddForce(BodyId body, Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(BodyId body, Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(BodyId body, Vec3 torque, ForceMode mode = ForceMode::Force);
  // The force at its centre of mass plus the torque (position - centre) × force.
  void AddForceAtPosition(BodyId body, Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
  // Pushes the body away from `position`. The strength falls linearly from
  // `force` at the centre to 0 at `radius`, measured from the explosion to
  // the nearest point of the body's solid colliders (its centre of mass when
  // it has none); beyond the radius nothing happens; radius 0 means no
  // falloff and no limit. The push points from `position` lowered by
  // `upwardsModifier` metres to the centre of mass (straight up if they
  // coincide) and acts at the centre of mass.
  void AddExplosionForce(BodyId body, float force, Vec3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // --- Colliders ----------------------------------------------------------
  // A desc naming a dead body makes a static collider (logged).
  ColliderId AddCollider(const ColliderDesc& desc);
  // The collider's pairs vanish without events; nothing reports it again.
  bool RemoveCollider(ColliderId collider);
  bool IsAlive(ColliderId collider) const { return colliders.Find(collider) != nullptr; }
  std::optional<ColliderDesc> GetCollider(ColliderId collider) const;
  // Replaces everything about the collider: shape, layer, flags, body, pose.
  void UpdateCollider(ColliderId collider, const ColliderDesc& desc);
  // The common case of UpdateCollider: a new pose in the collider's frame
  // (world, or body-relative when attached).
  void SetColliderPose(ColliderId collider, const Pose& pose);
  // A disabled collider leaves every trigger it was in with an Exit at the
  // next step.
  void SetColliderEnabled(ColliderId collider, bool enabled);

  // Stops contacts and trigger events between the two colliders (queries
  // still see both). Lasts until undone or either collider is removed.
  void IgnoreCollision(ColliderId a, ColliderId b, bool ignore = true);
  bool IsIgnoringCollision(ColliderId a, ColliderId b) const;

  // --- Queries ------------------------------------------------------------
  std::optional<WorldHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                  std::uint32_t layerMask = kDefaultRaycastLayers) const;
  std::optional<WorldHit> Linecast(Vec3 start, Vec3 end,
                                   std::uint32_t layerMask = kDefaultRaycastLayers) const;
  // Every collider the ray enters, nearest first.
  std::vector<WorldHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfiniteDistance,
                                   std::uint32_t layerMask = kDefaultRaycastLayers) const;
  // The first collider a sphere of `radius` meets moving from `origin` along
  // `direction`; a radius of 0 or less casts a ray.
  std::optional<WorldHit> SphereCast(Vec3 origin, float radius, Vec3 direction,
                                     float maxDistance = kInfiniteDistance,
                                     std::uint32_t layerMask = kDefaultRaycastLayers) const;
  // A capsule standing along Y (`height` in total, caps included) centred at
  // `center`, moved along `direction`; the first solid collider it meets
  // (triggers are skipped). Defined in PhysicsWorldCapsule.cpp.
  std::optional<WorldHit> CapsuleCast(Vec3 center, float radius, float height, Vec3 direction,
                                      float maxDistance, std::uint32_t layerMask) const;
  // The shortest move that takes such a capsule out of every solid collider on
  // the mask it overlaps (zero when it overlaps none), found in a few passes.
  Vec3 CapsuleDepenetration(Vec3 center, float radius, float height, std::uint32_t layerMask) const;
  // Colliders with any part within `radius` of `center` (a collider holding
  // the centre included), in handle order.
  std::vector<ColliderId> OverlapSphere(Vec3 center, float radius,
                                        std::uint32_t layerMask = kAllLayers) const;
  // The same, into the caller's list (cleared first), to spare allocations.
  void OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask, std::vector<ColliderId>& out) const;

  // Events of the last step, in pair order; empty until a step runs.
  const std::vector<TriggerEvent>& TriggerEvents() const { return events; }

  // --- Replays --------------------------------------------------------------
  // A ray as it was asked for.
  struct RayRecord {
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    std::uint32_t layerMask;
  };
  // Appends every Raycast and Linecast to `log` from now on; null stops. A
  // benchmark replays them against Bullet's own world to price our layer.
  void RecordRays(std::vector<RayRecord>* log) { rayLog = log; }
  // Bullet's world itself, for such comparisons.
  btCollisionWorld& bullet() const;

 private:
  struct Segment;

  ColliderDesc CleanCollider(const ColliderDesc& desc) const;
  // keepShape: the collider's shape was built for the same geometry and stays.
  void Install(ColliderId id, PhysicsCollider& collider, bool keepShape = false);
  void Uninstall(ColliderId id, PhysicsCollider& collider);
  void AddOwnObject(ColliderId id, PhysicsCollider& collider);
  void RemoveOwnObject(PhysicsCollider& collider);
  void ApplyPose(PhysicsCollider& collider);
  btTransform WorldFrame(const PhysicsCollider& collider) const;
  btCollisionObject* OwnerObject(const PhysicsCollider& collider) const;

  void ParkBody(PhysicsBody& body);
  void RebuildBody(PhysicsBody& body);
  void RefreshMass(PhysicsBody& body);
  void ApplyGravity(PhysicsBody& body);
  void SyncAttached(PhysicsBody& body);
  PhysicsBody* DynamicBody(BodyId id);
  Vec3 NearestPoint(const PhysicsBody& body, Vec3 point) const;
  void WakeBodiesTouching(const btCollisionObject& object);
  // Keeps dynamicSlots in step with a body's kind.
  void ListDynamic(std::uint32_t slot, bool dynamic);

  WorldHit ToHit(const ShapeHit& hit, const Segment& segment, bool sweptPoint) const;
  void CollectTriggerEvents();

  // The records own the Bullet objects; the destructor takes those out of the
  // Bullet world, which is declared last and so destroyed first.
  SlotMap<PhysicsCollider, ColliderId> colliders;
  SlotMap<PhysicsBody, BodyId> bodies;
  CollisionIgnoreTable ignores;
  TriggerTracker triggers;
  std::vector<TriggerEvent> events;
  std::vector<TriggerTracker::Pair> overlapScratch;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> contactScratch;
  mutable std::vector<const btCollisionObject*> proxyScratch;
  std::vector<std::uint32_t> dynamicSlots;  // the slots of the dynamic bodies, in no order
  std::vector<RayRecord>* rayLog = nullptr;
  // Bullet objects of switched-off bodies and colliders, kept for reuse.
  struct SpareBody {
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderId> colliders;
  };
  static constexpr std::size_t kMaxSpares = 256;
  std::vector<SpareBody> spareBodies;
  std::vector<std::unique_ptr<btCollisionObject>> spareObjects;
  std::vector<ColliderId> detachScratch;
  Vec3 gravity = kDefaultGravity;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btBroadphaseInterface> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<StepPairFilter> pairFilter;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
};

}  // namespace engine
