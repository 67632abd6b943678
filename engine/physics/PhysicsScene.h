// The glue between the physics world and the components of the loaded
// scenes; the engine owns one. Collider and Rigidbody components register
// here as they wake, enable, disable and die, and this keeps the world in
// step with their objects:
//   - it watches the transforms of its enabled bodies and colliders, which
//     list themselves when they (or a parent) move or change layer; before
//     each query (SyncTransforms) it pushes those that moved, so the cost
//     follows what changed, not how many there are;
//   - before each step it also pushes changed fields of colliders and bodies
//     (a comparison of the few fields, nothing rebuilt unless they differ);
//   - after each step it moves dynamic bodies' transforms to their bodies;
//   - then it delivers the step's trigger events to the components of both
//     objects, skipping objects that are gone or being destroyed.
// World records carry their Collider as the `user` pointer; a record lives
// exactly as long as its component is registered, so the pointer never
// outlives the component.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MovedTransforms.h"
#include "engine/core/ScopedCurrent.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct RaycastHit;

class PhysicsScene {
 public:
  // The engine makes one; the newest one alive is current.
  PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;
  ~PhysicsScene();

  // The current engine's, or null when there is none.
  static PhysicsScene* Current() { return ScopedCurrent<PhysicsScene>::Get(); }
  // An object's world pose and lossy scale.
  static Pose PoseOf(const GameObject& object);

  PhysicsWorld& world() { return world_; }
  // A list for one query's collider handles, kept to spare allocations.
  std::vector<ColliderId>& overlapScratch() { return overlapScratch_; }

  // One fixed step of dt seconds: push, step, pull, then trigger events.
  void Step(float dt);
  // Pushes the bodies and colliders whose transform or layer changed since
  // they were last pushed, of those a query on `layers` can meet.
  void SyncTransforms(std::uint32_t layers = ~0u);

  // A collider has a world record from Awake to OnDestroy, enabled while the
  // component is enabled on an active object.
  void Register(Collider& collider);
  void Enable(Collider& collider);
  void Disable(Collider& collider);
  void Unregister(Collider& collider);
  // A body exists while its component is enabled on an active object and
  // takes the colliders of its object along.
  void Enable(Rigidbody& body);
  void Disable(Rigidbody& body);
  // Removes the body without touching its object (which may be half gone).
  void Forget(Rigidbody& body);
  // Writes changed settings and a moved transform to the world.
  void Push(Rigidbody& body);

  // The component behind a world collider; null once it is gone.
  Collider* ColliderOf(ColliderId id) const;
  // Fills `out` from a world hit; false when there is none.
  bool Report(const std::optional<WorldHit>& hit, RaycastHit& out) const;
  // Logs and does nothing unless both colliders have woken.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);

 private:
  // An enabled collider with the object pose and layer it was last pushed with.
  struct Tracked {
    Collider* collider;
    const GameObject* object;
    Pose pose;
    int layer = -1;
  };

  static bool Moved(const Tracked& entry);
  void Push(Tracked& entry);
  // The object's layer and the layers its colliders are in the world with.
  std::uint32_t LayersOf(const GameObject& object) const;
  // Pushes the object's body and lists its tracked colliders in `syncing_`.
  void PushBodyAndNoteColliders(const GameObject& object);
  void PushSettings(Rigidbody& body);
  void PushPose(Rigidbody& body);
  void Untrack(Collider& collider);
  void Push(Collider& collider);
  void Pull(Rigidbody& body);
  // Pushes the colliders whose own fields (shape, centre, trigger flag) changed.
  void PushChangedFields();
  // Points every collider of the object registered here at `body` (none for static).
  void Attach(GameObject& object, BodyId body);
  void DispatchTriggers();
  void Deliver(TriggerPhase phase, Collider& self, Collider& other);
  std::shared_ptr<Collider> Participant(ColliderId id) const;
  bool InPlay(const Collider& collider) const;

  ScopedCurrent<PhysicsScene> current_;
  // The watched transforms that moved or changed layer since the last sync.
  MovedTransforms moved_;
  PhysicsWorld world_;
  // Enabled components only: they leave in OnDisable (or their destructor).
  // Each knows its index here, so that leaving takes constant time.
  std::vector<Tracked> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<TriggerEvent> dispatching_;
  std::vector<ColliderId> overlapScratch_;
  std::vector<Collider*> syncing_;    // the moved colliders of one sync, kept for its room
  std::vector<Transform*> deferred_;  // the moved parts one sync leaves for later
  std::uint32_t waitingLayers_ = 0;   // the layers of all the parts left waiting
};

}  // namespace engine
