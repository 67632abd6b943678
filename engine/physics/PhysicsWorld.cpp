/*
 * Runs a Bullet dynamics world behind generation-checked handles: it cleans incoming descriptors,
 * keeps Bullet's objects in step with its own records, advances the simulation and answers ray,
 * sweep and overlap queries. Colliders enter through Install and leave through Uninstall, which
 * either give them a collision object of their own or rebuild the compound shape of their body.
 * Step applies pending forces, simulates, refreshes bounds and then gathers trigger events, in
 * that order. Bullet holds raw pointers to shapes and objects owned by the records, so whatever
 * destroys or replaces one must take it out of Bullet first.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletBlockStore.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletTags.h"
#include "engine/physics/FastRayCast.h"
#include "engine/physics/ProxyCollector.h"
#include "engine/physics/RayHitCollector.h"
#include "engine/physics/ReservedSolver.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/StepPairFilter.h"
#include "engine/physics/SweepHitCollector.h"
#include "engine/physics/TriggerContactCollector.h"

namespace engine {

namespace {

// `object` made afresh (in its own storage, when there is one), as if just built.
template <typename T, typename... Args>
std::unique_ptr<T> Renew(std::unique_ptr<T> object, const Args&... args) {
  // The new object takes the address and storage of the old one, so the unique_ptr stays valid
  // while no state of the earlier use survives.
  if (!object) return std::make_unique<T>(args...);
  object->~T();
  new (object.get()) T(args...);
  return object;
}

// Given to bodies and static colliders alike. Bullet multiplies the frictions of the two sides, so
// a contact between them gets 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
// Below these speeds (m/s, rad/s) for Bullet's two seconds a body may sleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;
// Inertia of a body without solid colliders: a 1 m ball's, per kilogram.
constexpr float kBareInertiaPerKg = 0.1f;
// Bullet's pools of contact manifolds and pair algorithms. Its default of
// 4,096 each holds about 4.4 MB for worlds far busier than ours: a level has
// a few hundred touching pairs at most. Past the pool Bullet falls back to
// the heap, so a bigger fight costs allocations, never contacts.
constexpr int kContactPoolSize = 512;
// Up to this many dynamic bodies, waking those a moved object touches tests
// each of them; past it, the broadphase tree is the cheaper way.
constexpr size_t kDirectWakeLimit = 64;

btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
  return info;
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Rejects NaN, infinity and lengths of about 1e-6 or less, which cannot be normalized reliably. A
// finite quaternion of the wrong length passes without a warning: (0, 0, 0, 2) becomes (0, 0, 0,
// 1).
Quat SafeRotation(Quat q) {
  bool usable = IsFinite(q) && Quat::Dot(q, q) > 1e-12f;
  if (!usable) Log::Warning("physics: rotation is not a usable quaternion; using identity");
  return usable ? q.Normalized() : Quat::Identity();
}

// Each part is repaired by itself, so a bad scale does not cost the collider its good position.
Pose CleanPose(Pose pose) {
  if (!IsFinite(pose.position)) {
    Log::Warning("physics: non-finite position replaced by the origin");
    pose.position = Vec3::Zero();
  }
  if (!IsFinite(pose.scale)) {
    Log::Warning("physics: non-finite scale replaced by one");
    pose.scale = Vec3::One();
  }
  pose.rotation = SafeRotation(pose.rotation);
  return pose;
}

float NonNegative(float value, const char* name) {
  // A NaN fails this comparison too and becomes 0; infinity passes.
  if (value >= 0.0f) return value;
  Log::Warning(std::string("physics: ") + name + " must not be negative; using 0");
  return 0.0f;
}

BodySettings CleanSettings(BodySettings settings) {
  // Written as a negated test so that NaN is caught along with zero and negative values.
  // PhysicsBody divides by the mass, and Bullet takes a mass of 0 to mean an immovable body.
  if (!(settings.mass > 0.0f) || !std::isfinite(settings.mass)) {
    Log::Warning("physics: body mass must be a positive number; using 1 kg");
    settings.mass = 1.0f;
  }
  settings.drag = NonNegative(settings.drag, "drag");
  settings.angularDrag = NonNegative(settings.angularDrag, "angular drag");
  settings.maxAngularVelocity = NonNegative(settings.maxAngularVelocity, "max angular velocity");
  return settings;
}

// Turns a pose relative to a body into a world pose. With the parent at (10, 0, 0) turned half a
// circle about Y, a local position of (1, 0, 0) lands at (9, 0, 0). The scale is copied because it
// is a world scale already.
Pose Compose(const btTransform& parent, const Pose& local) {
  Quat rotation = FromBullet(parent.getRotation());
  return {FromBullet(parent.getOrigin()) + rotation * local.position, rotation * local.rotation, local.scale};
}

}  // namespace

// A query's path: unit direction and a finite length.
struct PhysicsWorld::Segment {
  Vec3 origin;
  Vec3 direction;
  float length = 0.0f;

  // Gives nothing for a path that cannot be followed: a non-finite origin or direction, a zero
  // direction, or a distance that is zero, negative or NaN. An infinite distance is fine and is
  // cut to kMaxQueryDistance, so To() stays finite.
  static std::optional<Segment> Make(Vec3 origin, Vec3 direction, float maxDistance) {
    Vec3 unit = direction.Normalized();
    if (!IsFinite(origin) || !IsFinite(unit) || unit == Vec3::Zero() || !(maxDistance > 0.0f)) {
      return std::nullopt;
    }
    return Segment{origin, unit, std::min(maxDistance, kMaxQueryDistance)};
  }
  btVector3 From() const { return ToBullet(origin); }
  btVector3 To() const { return ToBullet(origin + direction * length); }
};

// The comma expression runs Install before the configuration is built, so it comes ahead of the
// Bullet objects that depend on that configuration.
PhysicsWorld::PhysicsWorld()
    : configuration(
          (BulletBlockStore::Install(), std::make_unique<btDefaultCollisionConfiguration>(PoolSizes()))),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<ReservedSolver>()),
      pairFilter(std::make_unique<StepPairFilter>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
  // Bullet asks this filter whether a new pair of overlapping bounds should be kept, so it has to
  // be in place before the first object is added.
  world->getPairCache()->setOverlapFilterCallback(pairFilter.get());
  world->setGravity(ToBullet(gravity));
  // Static objects only change when the world moves them, and then it
  // refreshes their bounds itself.
  world->setForceUpdateAllAabbs(false);
  // Process-wide hooks; they act only on shapes tagged by a world's table.
  gCompoundChildShapePairCallback = &CollisionIgnoreTable::AllowsShapePair;
  gCompoundCompoundChildShapePairCallback = &CollisionIgnoreTable::AllowsShapePair;
}

// Everything still in the Bullet world is taken out while the objects, shapes and broadphase are
// all alive. Parked spares need no such care, as they left the world before they were parked.
PhysicsWorld::~PhysicsWorld() {
  colliders.ForEach([this](ColliderId, PhysicsCollider& c) {
    if (c.object) world->removeCollisionObject(c.object.get());
  });
  bodies.ForEach([this](BodyId, PhysicsBody& b) { world->removeRigidBody(b.rigid.get()); });
}

// --- Stepping ---------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) {
    Log::Warning("physics: Step needs a positive finite dt; step skipped");
    return;
  }
  events.clear();
  bodies.ForEach([dt](BodyId, PhysicsBody& b) {
    // Sleepers are skipped, which loses nothing: AddForce and AddTorque wake the body they add to.
    if (b.IsDynamic() && b.rigid->isActive()) b.ApplyPending(dt);
  });
  // With zero as the substep limit Bullet makes a single step of exactly dt instead of cutting
  // time into fixed slices.
  world->stepSimulation(dt, 0, dt);
  // Bullet computes bounds before solving contacts, from the predicted free
  // motion; queries until the next step need the bounds of where bodies ended up.
  // Kinematic bodies stay where SetBodyPose put them, bounds and colliders too.
  bodies.ForEach([this](BodyId, PhysicsBody& b) {
    if (!b.IsDynamic()) return;
    world->updateSingleAabb(b.rigid.get());
    SyncAttached(b);
  });
  // Comes after the bounds are refreshed, because the contact tests find their candidates through
  // the broadphase.
  CollectTriggerEvents();
}

void PhysicsWorld::SetGravity(Vec3 acceleration) {
  if (!IsFinite(acceleration)) {
    Log::Warning("physics: non-finite gravity ignored");
    return;
  }
  gravity = acceleration;
  // This sets only the world's own value. Bodies carry BT_DISABLE_WORLD_GRAVITY, so Bullet passes
  // them over and the loop below must set each one, which also wakes those that gravity pulls.
  world->setGravity(ToBullet(gravity));
  bodies.ForEach([this](BodyId, PhysicsBody& b) { ApplyGravity(b); });
}

// Builds the full list of pairs overlapping now and lets `triggers` compare it with what it
// remembers, which yields the events. Pairs are first gathered as slots and then turned into
// handles, since handles are what the events carry.
void PhysicsWorld::CollectTriggerEvents() {
  contactScratch.clear();
  colliders.ForEach([this](ColliderId, PhysicsCollider& c) {
    if (!c.object || !c.desc.isTrigger) return;
    TriggerContactCollector collector(*c.object, contactScratch);
    world->contactTest(c.object.get(), collector);
  });
  overlapScratch.clear();
  for (auto [triggerSlot, otherSlot] : contactScratch) {
    // An ignored pair is left out of the list, so for Advance it does not overlap at all.
    if (ignores.Contains(triggerSlot, otherSlot)) continue;
    ColliderId trigger = colliders.HandleAt(triggerSlot);
    ColliderId other = colliders.HandleAt(otherSlot);
    // When both sides are triggers the smaller handle goes first, whichever side found the pair:
    // slots (7, 3) become (3, 7). Otherwise the trigger stays first.
    if (colliders.AtIndex(otherSlot)->desc.isTrigger && other < trigger) std::swap(trigger, other);
    overlapScratch.push_back({trigger, other});
  }
  triggers.Advance(overlapScratch, events);
  for (TriggerEvent& e : events) {
    // Find cannot fail here, because RemoveCollider makes `triggers` forget a handle before its
    // record goes.
    e.triggerUser = colliders.Find(e.trigger)->desc.user;
    e.otherUser = colliders.Find(e.other)->desc.user;
  }
}

// --- Bodies -----------------------------------------------------------------

BodyId PhysicsWorld::AddBody(const BodyDesc& desc) {
  PhysicsBody body;
  body.settings = CleanSettings(desc.settings);
  if (spareBodies.empty()) {
    body.shape = std::make_unique<btCompoundShape>();
  } else {
    // A body switched off earlier lends its Bullet objects; the rigid body is
    // made afresh in place, so it starts exactly like a new one.
    SpareBody& spare = spareBodies.back();
    body.shape = std::move(spare.shape);
    body.rigid = std::move(spare.rigid);
    // The parked list is empty; only its capacity is reused.
    body.colliders = std::move(spare.colliders);
    spareBodies.pop_back();
  }
  // No motion state is given, so poses are read from the rigid body itself. The inertia is left at
  // zero here and set by RefreshMass during RebuildBody.
  btRigidBody::btRigidBodyConstructionInfo info(body.settings.mass, nullptr, body.shape.get());
  info.m_friction = kFriction;
  info.m_linearSleepingThreshold = kSleepLinearSpeed;
  info.m_angularSleepingThreshold = kSleepAngularSpeed;
  body.rigid = Renew(std::move(body.rigid), info);
  btTransform pose =
      ToBullet(IsFinite(desc.position) ? desc.position : Vec3::Zero(), SafeRotation(desc.rotation));
  body.rigid->setCenterOfMassTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between this transform and the world
  // transform. Equal values keep a new body from starting with a jump.
  body.rigid->setInterpolationWorldTransform(pose);
  // Stops Bullet from overwriting the body's gravity when it is added to the world; ApplyGravity
  // decides it, so useGravity can differ per body.
  body.rigid->setFlags(BT_DISABLE_WORLD_GRAVITY);
  // The reference outlives the move below, as only the owning pointer moves and the rigid body
  // stays where it is on the heap.
  btRigidBody& rigid = *body.rigid;
  BodyId id = bodies.Insert(std::move(body));
  // The tag needs the slot, so it waits for Insert, and it must precede RebuildBody, which reads
  // the slot back from the user index.
  TagObject(rigid, id.index, ObjectKind::Body, static_cast<int>(id.index));
  RebuildBody(*bodies.Find(id));
  return id;
}

// The attached colliders outlive the body and stay where they are as static ones. Their world
// poses are worked out while the rigid body is still here, then body and record go, and only then
// do the colliders get objects of their own.
bool PhysicsWorld::RemoveBody(BodyId id) {
  PhysicsBody* body = bodies.Find(id);
  if (!body) return false;
  world->removeRigidBody(body->rigid.get());
  // The slot must leave the list before colliders are added below, as that can call
  // WakeBodiesTouching, which looks up every listed slot.
  ListDynamic(id.index, false);
  std::vector<ColliderId>& attached = detachScratch;
  // The handles are moved aside because ParkBody and Erase take the body's own list away; the
  // scratch vector saves an allocation.
  attached.swap(body->colliders);
  for (ColliderId cid : attached) {
    PhysicsCollider& c = *colliders.Find(cid);
    RemoveOwnObject(c);
    // Replaces the body-relative pose by a world pose, which is how a pose is read once `body` is
    // empty.
    c.desc.pose = Compose(body->rigid->getWorldTransform(), c.desc.pose);
    c.desc.body = {};
  }
  ParkBody(*body);
  bodies.Erase(id);
  // Enabled solids had lived in the compound and now gain an object for the first time; this also
  // wakes dynamic bodies near them.
  for (ColliderId cid : attached) AddOwnObject(cid, *colliders.Find(cid));
  attached.clear();
  return true;
}

// Pooled objects switch their bodies off and on many times a second: the
// Bullet objects of a removed body are kept for the next one.
void PhysicsWorld::ParkBody(PhysicsBody& body) {
  // When enough spares are kept, the body is left untouched and Erase destroys its Bullet objects.
  if (spareBodies.size() >= kMaxSpares) return;
  // The compound points at shapes owned by colliders, which may be gone before the spare is used
  // again. Removing the last child each time avoids reshuffling the others.
  while (body.shape->getNumChildShapes() > 0)
    body.shape->removeChildShapeByIndex(body.shape->getNumChildShapes() - 1);
  body.colliders.clear();
  spareBodies.push_back({std::move(body.shape), std::move(body.rigid), std::move(body.colliders)});
}

BodySettings PhysicsWorld::GetBodySettings(BodyId id) const {
  const PhysicsBody* body = bodies.Find(id);
  return body ? body->settings : BodySettings{};
}

void PhysicsWorld::SetBodySettings(BodyId id, const BodySettings& settings) {
  PhysicsBody* body = bodies.Find(id);
  if (!body) return;
  body->settings = CleanSettings(settings);
  // Mass, gravity and the kinematic flag all live in the Bullet body, so every change takes the
  // full rebuild. Forces still pending on a dynamic body survive it.
  RebuildBody(*body);
}

Vec3 PhysicsWorld::BodyPosition(BodyId id) const {
  const PhysicsBody* body = bodies.Find(id);
  return body ? FromBullet(body->rigid->getWorldTransform().getOrigin()) : Vec3::Zero();
}

Quat PhysicsWorld::BodyRotation(BodyId id) const {
  const PhysicsBody* body = bodies.Find(id);
  return body ? FromBullet(body->rigid->getWorldTransform().getRotation()) : Quat::Identity();
}

void PhysicsWorld::SetBodyPose(BodyId id, Vec3 position, Quat rotation) {
  PhysicsBody* body = bodies.Find(id);
  if (!body) return;
  if (!IsFinite(position)) {
    Log::Warning("physics: non-finite body position ignored");
    return;
  }
  btTransform pose = ToBullet(position, SafeRotation(rotation));
  // An unchanged pose must not wake the body or its neighbours.
  if (pose == body->rigid->getWorldTransform()) return;
  // Bullet does not wake sleepers whose support is teleported away.
  WakeBodiesTouching(*body->rigid);
  if (body->IsDynamic()) {
    // This is a teleport: the velocity is kept and the interpolation transform moves along.
    body->rigid->setCenterOfMassTransform(pose);
    body->rigid->activate(true);
  } else {
    // Bullet derives the kinematic body's velocity from this move at the next step.
    body->rigid->setWorldTransform(pose);
  }
  // Bullet is told not to refresh all bounds by itself, and queries may come before the next step.
  world->updateSingleAabb(body->rigid.get());
  SyncAttached(*body);
}

Vec3 PhysicsWorld::Velocity(BodyId id) const {
  const PhysicsBody* body = bodies.Find(id);
  return body ? FromBullet(body->rigid->getLinearVelocity()) : Vec3::Zero();
}

// Acts at once, unlike AddForce; additions still pending are put on top at the next step.
// Kinematic bodies, stale handles and non-finite values are ignored.
void PhysicsWorld::SetVelocity(BodyId id, Vec3 velocity) {
  PhysicsBody* body = DynamicBody(id);
  if (!body || !IsFinite(velocity)) return;
  body->rigid->setLinearVelocity(ToBullet(velocity));
  body->rigid->activate(true);
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const PhysicsBody* body = bodies.Find(id);
  return body ? FromBullet(body->rigid->getAngularVelocity()) : Vec3::Zero();
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vec3 velocity) {
  PhysicsBody* body = DynamicBody(id);
  if (!body || !IsFinite(velocity)) return;
  body->rigid->setAngularVelocity(ToBullet(velocity));
  body->rigid->activate(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  const PhysicsBody* body = bodies.Find(id);
  // A body that is merely about to fall asleep counts as awake, and a kinematic one never sleeps
  // because its deactivation is disabled.
  return body && body->rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeUp(BodyId id) {
  if (PhysicsBody* body = DynamicBody(id)) body->rigid->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, Vec3 force, ForceMode mode) {
  PhysicsBody* body = DynamicBody(id);
  if (!body || !IsFinite(force)) return;
  body->AddForce(force, mode);
  // Needed for the force to take effect, since Step applies pending additions to active bodies
  // only.
  body->rigid->activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, Vec3 torque, ForceMode mode) {
  PhysicsBody* body = DynamicBody(id);
  if (!body || !IsFinite(torque)) return;
  body->AddTorque(torque, mode);
  body->rigid->activate(true);
}

void PhysicsWorld::AddRelativeTorque(BodyId id, Vec3 torque, ForceMode mode) {
  // Rotates the torque from body axes to world axes. A stale handle yields the identity here and
  // is then ignored by AddTorque.
  AddTorque(id, BodyRotation(id) * torque, mode);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vec3 force, Vec3 position, ForceMode mode) {
  AddForce(id, force, mode);
  // The lever arm starts at the body's origin, which is its centre of mass. A push of (0, 10, 0)
  // applied 1 m along X gives a torque of (0, 0, 10).
  AddTorque(id, Vec3::Cross(position - BodyPosition(id), force), mode);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, Vec3 position, float radius,
                                     float upwardsModifier, ForceMode mode) {
  const PhysicsBody* body = DynamicBody(id);
  if (!body || !std::isfinite(force) || !IsFinite(position) || !std::isfinite(upwardsModifier)) return;
  // Distance is measured to the nearest solid collider surface, while the push below is aimed at
  // the body's origin, so a large body is hit as soon as its edge is in reach.
  float reach = Vec3::Distance(NearestPoint(*body, position), position);
  if (radius > 0.0f && reach > radius) return;
  // Fades linearly to zero at the radius: a force of 400 with radius 10 and reach 2.5 gives 300.
  // Without a positive radius the full force applies at any distance.
  float strength = radius > 0.0f ? force * (1.0f - reach / radius) : force;
  // The modifier lowers the apparent source to tilt the push upwards. For a blast at the origin, a
  // modifier of 4 and a body at (3, 0, 0), the direction is (0.6, 0.8, 0).
  Vec3 push = (BodyPosition(id) - (position - Vec3::Up() * upwardsModifier)).Normalized();
  AddForce(id, (push == Vec3::Zero() ? Vec3::Up() : push) * strength, mode);
}

// The gate for everything that pushes a body: null for stale handles and for kinematic bodies, so
// callers need a single check.
PhysicsBody* PhysicsWorld::DynamicBody(BodyId id) {
  PhysicsBody* body = bodies.Find(id);
  return body && body->IsDynamic() ? body : nullptr;
}

Vec3 PhysicsWorld::NearestPoint(const PhysicsBody& body, Vec3 point) const {
  const btTransform& frame = body.rigid->getWorldTransform();
  btVector3 target = ToBullet(point);
  // The origin stands in when the body has no solid colliders.
  btVector3 best = frame.getOrigin();
  btScalar bestDistance = SIMD_INFINITY;
  for (int i = 0; i < body.shape->getNumChildShapes(); ++i) {
    btVector3 candidate =
        ClosestPointOnShape(*body.shape->getChildShape(i), frame * body.shape->getChildTransform(i), target);
    if (candidate.distance2(target) < bestDistance) {
      bestDistance = candidate.distance2(target);
      best = candidate;
    }
  }
  return FromBullet(best);
}

// Brings the Bullet body in line with its record after a change of settings or solid colliders.
// The body leaves the world first and returns at the end, because Bullet fixes its layer bits and
// its place in the world's lists when it is added.
void PhysicsWorld::RebuildBody(PhysicsBody& body) {
  btRigidBody& rigid = *body.rigid;
  if (rigid.isInWorld()) {
    // Neighbours are woken while the old shape and pose are still there to give the bounds. A body
    // fresh from AddBody is not in the world yet and skips this.
    WakeBodiesTouching(rigid);
    world->removeRigidBody(&rigid);
  }
  while (body.shape->getNumChildShapes() > 0) {
    body.shape->removeChildShapeByIndex(body.shape->getNumChildShapes() - 1);
  }
  std::uint32_t layers = 0;
  for (ColliderId cid : body.colliders) {
    const PhysicsCollider& c = *colliders.Find(cid);
    // Triggers and disabled colliders are in the body's list but not in its compound.
    if (!c.InBodyShape()) continue;
    body.shape->addChildShape(ShapeFrame(c.desc.shape, c.desc.pose), c.shape.get());
    // The body is found by a query on any of its colliders' layers: children on layers 0 and 3
    // give 1 | 8 = 9. OverlapSphere checks each child's own bit again.
    layers |= 1u << c.desc.layer;
  }
  if (body.IsDynamic()) {
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Has to follow the filling of the compound, as the inertia comes from the children's bounds.
    RefreshMass(body);
    // Forced, because a body that was kinematic is in DISABLE_DEACTIVATION, a state that plain
    // activation does not change.
    rigid.forceActivationState(ACTIVE_TAG);
  } else {
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(0, btVector3(0, 0, 0));
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    // Leaves no gap for Bullet to read as motion, so the body starts its kinematic life with zero
    // velocity.
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.forceActivationState(DISABLE_DEACTIVATION);
    // Otherwise forces added before the switch would burst out when the body turns dynamic again.
    body.ClearPending();
  }
  ApplyGravity(body);
  ListDynamic(static_cast<std::uint32_t>(rigid.getUserIndex()), body.IsDynamic());
  world->addRigidBody(&rigid, static_cast<int>(layers),
                      body.IsDynamic() ? StepClass::kDynamic : StepClass::kFixed);
  SyncAttached(body);
}

void PhysicsWorld::RefreshMass(PhysicsBody& body) {
  if (!body.IsDynamic()) return;
  float mass = body.settings.mass;
  // A body of 10 kg without solid colliders gets an inertia of 1 about each axis.
  btVector3 inertia(mass * kBareInertiaPerKg, mass * kBareInertiaPerKg, mass * kBareInertiaPerKg);
  if (body.shape->getNumChildShapes() > 0) body.shape->calculateLocalInertia(mass, inertia);
  body.rigid->setMassProps(mass, inertia);
  // setMassProps changes only the local inertia; AddTorque reads the world tensor, which this
  // derives from it.
  body.rigid->updateInertiaTensor();
}

void PhysicsWorld::ApplyGravity(PhysicsBody& body) {
  bool pulled = body.IsDynamic() && body.settings.useGravity;
  body.rigid->setGravity(pulled ? ToBullet(gravity) : btVector3(0, 0, 0));
  // A resting body must wake to feel a changed gravity.
  if (pulled) body.rigid->activate();
}

void PhysicsWorld::SyncAttached(PhysicsBody& body) {
  for (ColliderId cid : body.colliders) {
    PhysicsCollider& c = *colliders.Find(cid);
    // Only triggers on a body have objects of their own here; solids move with the compound.
    if (!c.object) continue;
    c.object->setWorldTransform(WorldFrame(c));
    world->updateSingleAabb(c.object.get());
  }
}

void PhysicsWorld::ListDynamic(std::uint32_t slot, bool dynamic) {
  // Erasing first means a slot is never listed twice, however often a body is rebuilt.
  std::erase(dynamicSlots, slot);
  if (dynamic) dynamicSlots.push_back(slot);
}

void PhysicsWorld::WakeBodiesTouching(const btCollisionObject& object) {
  // Every moving soldier asks this several times a frame, and usually no
  // dynamic body is near: with few of them, test their tree leaves directly
  // (the same bounds the broadphase query would test) instead of walking
  // the whole tree for each mover.
  if (dynamicSlots.empty()) return;
  btVector3 low, high;
  // Uses the object's current transform, so a mover calls this before the move for the place it
  // leaves, and afterwards for the place it reaches. Overlapping bounds are enough; real contact
  // is not checked.
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  if (dynamicSlots.size() <= kDirectWakeLimit) {
    const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
    for (std::uint32_t slot : dynamicSlots) {
      btRigidBody& rigid = *bodies.AtIndex(slot)->rigid;
      const auto* proxy = static_cast<const btDbvtProxy*>(rigid.getBroadphaseHandle());
      // A body between removal and re-adding has no proxy, and one without solid colliders has no
      // layer bits; neither can touch anything.
      if (proxy && (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & kAllLayers) &&
          Intersect(proxy->leaf->volume, bounds))
        rigid.activate(true);
    }
    return;
  }
  proxyScratch.clear();
  ProxyCollector collector(kAllLayers, proxyScratch);
  broadphase->aabbTest(low, high, collector);
  for (const btCollisionObject* touched : proxyScratch) {
    // The tree also holds the colliders' own objects, whose user index is a collider slot and must
    // not be looked up among the bodies.
    if (touched->getUserIndex2() != static_cast<int>(ObjectKind::Body)) continue;
    // Kinematic bodies can turn up here as well; Bullet ignores the call for them, as their
    // deactivation is disabled.
    bodies.AtIndex(static_cast<std::uint32_t>(touched->getUserIndex()))->rigid->activate(true);
  }
}

// --- Colliders --------------------------------------------------------------

ColliderDesc PhysicsWorld::CleanCollider(const ColliderDesc& desc) const {
  ColliderDesc clean = desc;
  clean.pose = CleanPose(desc.pose);
  // Layers become bits through 1u << layer, which is undefined from 32 upwards.
  if (clean.layer > 31) {
    Log::Warning("physics: collider layer " + std::to_string(desc.layer) + " is not 0..31; using 0");
    clean.layer = 0;
  }
  if (!IsFinite(clean.shape.center)) {
    Log::Warning("physics: non-finite collider centre replaced by zero");
    clean.shape.center = Vec3::Zero();
  }
  if (clean.body && !bodies.Find(clean.body)) {
    Log::Warning("physics: collider names a body that does not exist; it is static");
    // From here on the pose is read as a world pose.
    clean.body = {};
  }
  return clean;
}

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc) {
  PhysicsCollider collider;
  collider.desc = CleanCollider(desc);
  ColliderId id = colliders.Insert(std::move(collider));
  // Install needs the handle for its tags, so the record goes into the table first and is looked
  // up again there.
  Install(id, *colliders.Find(id));
  return id;
}

bool PhysicsWorld::RemoveCollider(ColliderId id) {
  PhysicsCollider* collider = colliders.Find(id);
  if (!collider) return false;
  Uninstall(id, *collider);
  // Ignored pairs are stored by slot, and slots are reused: without this a later collider in the
  // same slot would inherit them.
  ignores.Forget(id.index);
  triggers.Forget(id);
  // Keeps the last step's events free of handles and user pointers whose collider is gone.
  std::erase_if(events, [id](const TriggerEvent& e) { return e.trigger == id || e.other == id; });
  colliders.Erase(id);
  return true;
}

std::optional<ColliderDesc> PhysicsWorld::GetCollider(ColliderId id) const {
  const PhysicsCollider* collider = colliders.Find(id);
  return collider ? std::optional(collider->desc) : std::nullopt;
}

void PhysicsWorld::UpdateCollider(ColliderId id, const ColliderDesc& desc) {
  PhysicsCollider* collider = colliders.Find(id);
  if (!collider) return;
  // Cleaned before Uninstall, which must still see the old description to find the old body and
  // the old kind of object.
  ColliderDesc clean = CleanCollider(desc);
  // Switching on and off, moving to or from a body: the shape stays as it is.
  const bool sameGeometry =
      clean.shape == collider->desc.shape && clean.pose.scale == collider->desc.pose.scale;
  Uninstall(id, *collider);
  collider->desc = clean;
  Install(id, *collider, sameGeometry);
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
  PhysicsCollider* collider = colliders.Find(id);
  if (!collider) return;
  Pose clean = CleanPose(pose);
  if (clean == collider->desc.pose) return;
  // Scale is built into the Bullet shape, so changing it needs a rebuild; position and rotation
  // take the cheap path below.
  if (clean.scale != collider->desc.pose.scale) {
    ColliderDesc desc = collider->desc;
    desc.pose = clean;
    UpdateCollider(id, desc);
    return;
  }
  collider->desc.pose = clean;
  ApplyPose(*collider);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
  PhysicsCollider* collider = colliders.Find(id);
  if (!collider || collider->desc.enabled == enabled) return;
  ColliderDesc desc = collider->desc;
  desc.enabled = enabled;
  // A collider switched off keeps its record, its shape and its entry in the body's list, so its
  // handle stays valid.
  UpdateCollider(id, desc);
}

void PhysicsWorld::Install(ColliderId id, PhysicsCollider& collider, bool keepShape) {
  if (!keepShape || !collider.shape)
    collider.shape = BuildShape(collider.desc.shape, collider.desc.pose.scale);
  // Repeated even when the shape is kept, since the layer may have changed.
  TagShape(*collider.shape, id.index, collider.desc.layer, &ignores);
  PhysicsBody* body = bodies.Find(collider.desc.body);
  // Every attached collider is listed, triggers and disabled ones too, so that RemoveBody can
  // detach them all.
  if (body) body->colliders.push_back(id);
  AddOwnObject(id, collider);
  // Only an enabled solid changes the compound; the rebuild runs after the listing above so that
  // it finds the new child.
  if (body && collider.InBodyShape()) RebuildBody(*body);
}

// Undoes Install and must run with the description that Install used. Rebuilding the body drops
// the compound's pointer to this shape before the caller replaces or destroys it.
void PhysicsWorld::Uninstall(ColliderId id, PhysicsCollider& collider) {
  RemoveOwnObject(collider);
  PhysicsBody* body = bodies.Find(collider.desc.body);
  if (!body) return;
  std::erase(body->colliders, id);
  if (collider.InBodyShape()) RebuildBody(*body);
}

void PhysicsWorld::AddOwnObject(ColliderId id, PhysicsCollider& collider) {
  // Lets callers pass any collider: disabled ones and solids on a body simply get no object.
  if (!collider.HasOwnObject()) return;
  std::unique_ptr<btCollisionObject> object;
  if (!spareObjects.empty()) {
    object = std::move(spareObjects.back());
    spareObjects.pop_back();
  }
  // A spare still carries its former owner's state, shape pointer included; making it afresh
  // clears all of that.
  object = Renew(std::move(object));
  object->setCollisionShape(collider.shape.get());
  object->setWorldTransform(WorldFrame(collider));
  object->setFriction(kFriction);
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // The world moves these itself; Bullet's step need not look at them.
  object->forceActivationState(ISLAND_SLEEPING);
  const PhysicsBody* body = bodies.Find(collider.desc.body);
  TagObject(*object, id.index, ObjectKind::Collider, body ? static_cast<int>(collider.desc.body.index) : -1);
  world->addCollisionObject(object.get(), static_cast<int>(1u << collider.desc.layer),
                            collider.desc.isTrigger ? StepClass::kNone : StepClass::kFixed);
  collider.object = std::move(object);
  // Only static solids can hold a body up or block it, so triggers wake nobody. The object must be
  // stored in the collider by now, as this reads it from there.
  if (collider.IsStaticSolid()) WakeBodiesTouching(*collider.object);
}

void PhysicsWorld::RemoveOwnObject(PhysicsCollider& collider) {
  if (!collider.object) return;
  // Comes before the removal so that bodies resting on the collider wake and fall.
  if (collider.IsStaticSolid()) WakeBodiesTouching(*collider.object);
  world->removeCollisionObject(collider.object.get());
  if (spareObjects.size() < kMaxSpares)
    spareObjects.push_back(std::move(collider.object));
  else
    collider.object.reset();
}

void PhysicsWorld::ApplyPose(PhysicsCollider& collider) {
  if (collider.object) {
    // Sleepers on a static collider must notice it leaving and arriving.
    if (collider.IsStaticSolid()) WakeBodiesTouching(*collider.object);
    collider.object->setWorldTransform(WorldFrame(collider));
    world->updateSingleAabb(collider.object.get());
    if (collider.IsStaticSolid()) WakeBodiesTouching(*collider.object);
    return;
  }
  PhysicsBody* body = bodies.Find(collider.desc.body);
  if (!body || !collider.InBodyShape()) return;
  for (int i = 0; i < body->shape->getNumChildShapes(); ++i) {
    // Found by shape pointer, because the body's list also holds triggers and disabled colliders
    // and its positions need not match the compound's.
    if (body->shape->getChildShape(i) != collider.shape.get()) continue;
    body->shape->updateChildTransform(i, ShapeFrame(collider.desc.shape, collider.desc.pose));
  }
  // Moving a child changes the bounds from which the inertia is taken.
  RefreshMass(*body);
  body->rigid->activate(true);
  world->updateSingleAabb(body->rigid.get());
}

btTransform PhysicsWorld::WorldFrame(const PhysicsCollider& collider) const {
  btTransform local = ShapeFrame(collider.desc.shape, collider.desc.pose);
  const PhysicsBody* body = bodies.Find(collider.desc.body);
  // For a static collider the local frame is already the world frame.
  return body ? body->rigid->getWorldTransform() * local : local;
}

// Tells which Bullet object carries the collider: its own, or the body whose compound holds it. A
// disabled collider has neither, hence null.
btCollisionObject* PhysicsWorld::OwnerObject(const PhysicsCollider& collider) const {
  if (collider.object) return collider.object.get();
  const PhysicsBody* body = bodies.Find(collider.desc.body);
  return body && collider.InBodyShape() ? body->rigid.get() : nullptr;
}

void PhysicsWorld::IgnoreCollision(ColliderId a, ColliderId b, bool ignore) {
  const PhysicsCollider* first = colliders.Find(a);
  const PhysicsCollider* second = colliders.Find(b);
  if (!first || !second || a == b) return;
  ignores.Set(a.index, b.index, ignore);
  // Drop cached contacts so the change holds from the next step on.
  for (const PhysicsCollider* c : {first, second}) {
    btCollisionObject* owner = OwnerObject(*c);
    if (!owner) continue;
    world->getPairCache()->cleanProxyFromPairs(owner->getBroadphaseHandle(), dispatcher.get());
    // A sleeping owner would go on resting on the very contact that was just dropped.
    owner->activate(true);
  }
}

bool PhysicsWorld::IsIgnoringCollision(ColliderId a, ColliderId b) const {
  // Both handles are checked because the table knows slots only, and a stale handle's slot may
  // belong to another collider by now.
  return colliders.Find(a) && colliders.Find(b) && ignores.Contains(a.index, b.index);
}

// --- Queries ----------------------------------------------------------------

WorldHit PhysicsWorld::ToHit(const ShapeHit& hit, const Segment& segment, bool sweptPoint) const {
  WorldHit out;
  // Bullet reports how far along the path the hit lies: 0.25 of a 40 m segment is 10 m.
  out.distance = hit.fraction * segment.length;
  // A ray's hit point lies on the ray itself. A swept sphere touches beside its centre's path, so
  // there the contact point from Bullet is used.
  out.point = sweptPoint ? FromBullet(hit.point) : segment.origin + segment.direction * out.distance;
  out.normal = FromBullet(hit.normal).Normalized();
  out.collider = colliders.HandleAt(hit.slot);
  const PhysicsCollider& collider = *colliders.AtIndex(hit.slot);
  out.body = collider.desc.body;
  out.user = collider.desc.user;
  return out;
}

std::optional<WorldHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                              std::uint32_t layerMask) const {
  // Logged before any check, so rejected rays and those coming from Linecast or a zero-radius
  // SphereCast are recorded as well.
  if (rayLog) rayLog->push_back({origin, direction, maxDistance, layerMask});
  std::optional<Segment> segment = Segment::Make(origin, direction, maxDistance);
  if (!segment) return std::nullopt;
  RayHitCollector collector(layerMask);
  CastRay(*world, segment->From(), segment->To(), collector);
  if (!collector.Closest()) return std::nullopt;
  return ToHit(*collector.Closest(), *segment, false);
}

btCollisionWorld& PhysicsWorld::bullet() const { return *world; }

std::optional<WorldHit> PhysicsWorld::Linecast(Vec3 start, Vec3 end, std::uint32_t layerMask) const {
  Vec3 path = end - start;
  // When both ends coincide the length is zero and Raycast reports no hit.
  return Raycast(start, path, path.Magnitude(), layerMask);
}

std::vector<WorldHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                               std::uint32_t layerMask) const {
  std::vector<WorldHit> out;
  std::optional<Segment> segment = Segment::Make(origin, direction, maxDistance);
  if (!segment) return out;
  std::vector<ShapeHit> hits;
  RayHitCollector collector(layerMask, &hits);
  CastRay(*world, segment->From(), segment->To(), collector);
  for (const ShapeHit& hit : hits) out.push_back(ToHit(hit, *segment, false));
  // Hits arrive in the order the tree is walked, not by distance. Equal distances keep no
  // particular order.
  std::sort(out.begin(), out.end(),
            [](const WorldHit& a, const WorldHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<WorldHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask) const {
  // A zero, negative or NaN radius makes this a plain ray; an infinite one is refused below.
  if (!(radius > 0.0f)) return Raycast(origin, direction, maxDistance, layerMask);
  std::optional<Segment> segment = Segment::Make(origin, direction, maxDistance);
  if (!segment || !std::isfinite(radius)) return std::nullopt;
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), segment->From());
  btTransform to(btQuaternion::getIdentity(), segment->To());
  SweepHitCollector collector(layerMask);
  world->convexSweepTest(&sphere, from, to, collector);
  if (!collector.Closest()) return std::nullopt;
  return ToHit(*collector.Closest(), *segment, true);
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vec3 center, float radius,
                                                    std::uint32_t layerMask) const {
  std::vector<ColliderId> out;
  OverlapSphere(center, radius, layerMask, out);
  return out;
}

void PhysicsWorld::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                 std::vector<ColliderId>& out) const {
  // Cleared before the checks, so bad input leaves an empty list and not the previous answer.
  out.clear();
  if (!IsFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return;
  btVector3 middle = ToBullet(center);
  btVector3 reach(radius, radius, radius);
  // This scratch list is shared with WakeBodiesTouching and written even though the method is
  // const, so calls on one world must not overlap between threads.
  proxyScratch.clear();
  ProxyCollector collector(layerMask, proxyScratch);
  broadphase->aabbTest(middle - reach, middle + reach, collector);
  auto consider = [&](const btCollisionShape& shape, const btTransform& frame) {
    if (!(ShapeLayerBit(shape) & layerMask) || ShapeSlot(shape) < 0) return;
    // The broadphase tested a cube around the sphere; this is the exact test. With radius 2, a
    // nearest point at (1.5, 1.5, 1.5) is inside the cube, but 6.75 > 4 rejects it.
    if (ClosestPointOnShape(shape, frame, middle).distance2(middle) > radius * radius) return;
    out.push_back(colliders.HandleAt(static_cast<std::uint32_t>(ShapeSlot(shape))));
  };
  for (const btCollisionObject* object : proxyScratch) {
    const btCollisionShape& shape = *object->getCollisionShape();
    if (!shape.isCompound()) {
      consider(shape, object->getWorldTransform());
      continue;
    }
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      consider(*compound.getChildShape(i), object->getWorldTransform() * compound.getChildTransform(i));
    }
  }
  // Ordering by handle makes the result independent of how the tree happens to be built.
  std::sort(out.begin(), out.end());
}

}  // namespace engine
