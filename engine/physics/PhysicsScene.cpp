#include "engine/physics/PhysicsScene.h"

#include <utility>

#include "engine/core/ComponentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Every layer when unsure (never pushed, or out of range): a query then syncs it.
std::uint32_t LayerBit(int layer) { return layer < 0 || layer >= 32 ? ~0u : 1u << layer; }

// Everything but the pose, which has a cheaper way into the world.
bool SameApartFromPose(const ColliderDesc& a, const ColliderDesc& b) {
  return a.shape == b.shape && a.body == b.body && a.layer == b.layer && a.isTrigger == b.isTrigger &&
         a.enabled == b.enabled;
}

}  // namespace

PhysicsScene::PhysicsScene() : current_(this) {}

Pose PhysicsScene::PoseOf(const GameObject& object) {
  const Transform& transform = object.transform();
  return {transform.position(), transform.rotation(), transform.lossyScale()};
}

PhysicsScene::~PhysicsScene() {
  // Objects may outlive this (held elsewhere): none may reach its list again.
  for (Tracked& entry : colliders_) entry.collider->transform().Unwatch();
  for (Rigidbody* body : bodies_) body->transform().Unwatch();
}

void PhysicsScene::Step(float dt) {
  for (Rigidbody* body : bodies_) PushSettings(*body);
  SyncTransforms();
  PushChangedFields();
  world_.Step(dt);
  for (Rigidbody* body : bodies_) Pull(*body);
  DispatchTriggers();
}

void PhysicsScene::PushChangedFields() {
  // Designers' fields are plain members that code may set at any time; a
  // comparison with what the world holds is the whole cost of a quiet step.
  for (Tracked& entry : colliders_) {
    const Collider& c = *entry.collider;
    if (c.isTrigger != c.pushed_.isTrigger || !(c.Shape() == c.pushed_.shape)) Push(entry);
  }
}

void PhysicsScene::SyncTransforms(std::uint32_t layers) {
  // Bodies first: attached colliders are placed relative to them. One look
  // through each moved object's components finds both, as this runs for
  // every part that moved, at every query. Parts the query cannot see wait
  // for the next query that can, or the step: a soldier's sight ray, which
  // passes through soldiers, need not bring every soldier that turned up to
  // date. The waiting ones are looked at again only by a query that may see
  // them (or after any object changed layer), so that each query's cost
  // still follows what moved since the last.
  const bool recheck = (layers & waitingLayers_) != 0 || moved_.layerChanged();
  const size_t kept = recheck ? 0 : moved_.waiting();
  if (moved_.items().size() == kept) return;
  if (recheck) waitingLayers_ = 0;
  syncing_.clear();
  deferred_.clear();
  for (Transform* t : moved_.items().subspan(kept)) {
    if (!t) continue;
    const GameObject& object = *t->gameObject();
    // The object's own layer settles most at once (all of them at a step).
    if (!(LayerBit(object.layer()) & layers)) {
      if (const std::uint32_t seen = LayersOf(object); !(seen & layers)) {
        deferred_.push_back(t);
        waitingLayers_ |= seen;
        continue;
      }
    }
    PushBodyAndNoteColliders(object);
  }
  for (Collider* collider : syncing_)
    if (Tracked& entry = colliders_[static_cast<size_t>(collider->tracked_)]; Moved(entry)) Push(entry);
  moved_.Settle(kept, deferred_);
}

// The engine's own type records, not dynamic_cast: a cast across a library
// boundary compares type names.
template <typename T>
T* As(const TypeInfo& type, Component& component) {
  return type.IsA(T::StaticType()) ? static_cast<T*>(&component) : nullptr;
}

std::uint32_t PhysicsScene::LayersOf(const GameObject& object) const {
  std::uint32_t layers = LayerBit(object.layer());
  // A collider is in the world with the layer it was last pushed with, which
  // differs from the object's until the change is pushed.
  for (const auto& component : object.components())
    if (auto* collider = As<Collider>(component->Type(), *component);
        collider && collider->scene_ == this && collider->tracked_ >= 0)
      layers |= LayerBit(colliders_[static_cast<size_t>(collider->tracked_)].layer);
  return layers;
}

void PhysicsScene::PushBodyAndNoteColliders(const GameObject& object) {
  bool bodyPushed = false;
  for (const auto& component : object.components()) {
    const TypeInfo& type = component->Type();
    if (auto* collider = As<Collider>(type, *component)) {
      if (collider->scene_ == this && collider->tracked_ >= 0) syncing_.push_back(collider);
    } else if (auto* body = As<Rigidbody>(type, *component);
               body && !bodyPushed && body->scene_ == this && body->listed_ >= 0) {
      PushPose(*body);
      bodyPushed = true;
    }
  }
}

// --- Colliders --------------------------------------------------------------

void PhysicsScene::Register(Collider& collider) {
  Rigidbody* body = collider.GetComponent<Rigidbody>();
  collider.body_ = body && body->scene_ == this ? body->id_ : BodyId{};
  collider.scene_ = this;
  collider.pushed_ = collider.Desc();
  collider.id_ = world_.AddCollider(collider.pushed_);
}

void PhysicsScene::Enable(Collider& collider) {
  if (collider.tracked_ >= 0) return;
  collider.transform().Watch(moved_);
  collider.tracked_ = static_cast<int>(colliders_.size());
  colliders_.push_back({&collider, collider.gameObject(), {}, -1});
  Push(colliders_.back());
}

void PhysicsScene::Disable(Collider& collider) {
  Untrack(collider);
  world_.SetColliderEnabled(collider.id_, false);
  collider.pushed_.enabled = false;
}

void PhysicsScene::Unregister(Collider& collider) {
  Untrack(collider);
  world_.RemoveCollider(collider.id_);
  collider.scene_ = nullptr;
  collider.id_ = {};
}

void PhysicsScene::Untrack(Collider& collider) {
  // Order does not matter here: swap the last entry into the gap.
  int index = std::exchange(collider.tracked_, -1);
  if (index < 0) return;
  collider.transform().Unwatch();
  if (static_cast<size_t>(index) != colliders_.size() - 1) {
    colliders_[static_cast<size_t>(index)] = colliders_.back();
    colliders_[static_cast<size_t>(index)].collider->tracked_ = index;
  }
  colliders_.pop_back();
}

bool PhysicsScene::Moved(const Tracked& entry) {
  if (entry.object->layer() != entry.layer) return true;
  // A collider on its body's own object sits at the body's origin and goes
  // where the body is pushed: only a new scale reshapes it. Bitwise, so that
  // a pose the world refused (a NaN) does not count as a new change at every
  // check.
  if (entry.collider->body_) return !SameBits(entry.object->transform().lossyScale(), entry.pose.scale);
  return !SameBits(PoseOf(*entry.object), entry.pose);
}

void PhysicsScene::Push(Tracked& entry) {
  Push(*entry.collider);
  entry.pose = PoseOf(*entry.object);
  entry.layer = entry.object->layer();
}

void PhysicsScene::Push(Collider& collider) {
  ColliderDesc desc = collider.Desc();
  if (!SameApartFromPose(desc, collider.pushed_)) {
    world_.UpdateCollider(collider.id_, desc);
  } else if (!SameBits(desc.pose, collider.pushed_.pose)) {
    world_.SetColliderPose(collider.id_, desc.pose);
  }
  collider.pushed_ = desc;
}

void PhysicsScene::Attach(GameObject& object, BodyId body) {
  for (const auto& component : object.components()) {
    auto* collider = dynamic_cast<Collider*>(component.get());
    if (!collider || collider->scene_ != this) continue;
    collider->body_ = body;
    Push(*collider);
  }
}

Collider* PhysicsScene::ColliderOf(ColliderId id) const {
  std::optional<ColliderDesc> desc = world_.GetCollider(id);
  return desc ? static_cast<Collider*>(desc->user) : nullptr;
}

bool PhysicsScene::Report(const std::optional<WorldHit>& hit, RaycastHit& out) const {
  if (!hit) return false;
  auto* collider = static_cast<Collider*>(hit->user);
  out = {hit->point, hit->normal, hit->distance, collider, collider->attachedRigidbody()};
  return true;
}

void PhysicsScene::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (a.scene_ != this || b.scene_ != this) {
    Log::Warning("Physics.IgnoreCollision: both colliders must be awake in the current engine");
    return;
  }
  world_.IgnoreCollision(a.id_, b.id_, ignore);
}

// --- Bodies -----------------------------------------------------------------

void PhysicsScene::Enable(Rigidbody& body) {
  body.scene_ = this;
  body.pushedSettings_ = body.Settings();
  body.syncedPose_ = PoseOf(*body.gameObject());
  body.followBody_ = false;
  body.id_ = world_.AddBody({body.syncedPose_.position, body.syncedPose_.rotation, body.pushedSettings_});
  body.listed_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&body);
  body.transform().Watch(moved_);
  Attach(*body.gameObject(), body.id_);
}

void PhysicsScene::Disable(Rigidbody& body) {
  Forget(body);
  // The world already left the colliders where they were; this records it.
  Attach(*body.gameObject(), {});
}

void PhysicsScene::Forget(Rigidbody& body) {
  if (int index = std::exchange(body.listed_, -1); index >= 0) {
    body.transform().Unwatch();
    bodies_[static_cast<size_t>(index)] = bodies_.back();
    bodies_[static_cast<size_t>(index)]->listed_ = index;
    bodies_.pop_back();
  }
  world_.RemoveBody(body.id_);
  body.scene_ = nullptr;
  body.id_ = {};
}

void PhysicsScene::Push(Rigidbody& body) {
  PushSettings(body);
  PushPose(body);
}

void PhysicsScene::PushSettings(Rigidbody& body) {
  BodySettings settings = body.Settings();
  if (settings == body.pushedSettings_) return;
  world_.SetBodySettings(body.id_, settings);
  body.pushedSettings_ = settings;
}

void PhysicsScene::PushPose(Rigidbody& body) {
  Pose pose = PoseOf(*body.gameObject());
  if (SameBits(pose, body.syncedPose_)) return;
  world_.SetBodyPose(body.id_, pose.position, pose.rotation);
  body.syncedPose_ = pose;
  body.followBody_ = false;
}

void PhysicsScene::Pull(Rigidbody& body) {
  if (body.pushedSettings_.isKinematic && !body.followBody_) return;
  Transform& transform = body.transform();
  transform.SetPositionAndRotation(world_.BodyPosition(body.id_), world_.BodyRotation(body.id_));
  body.syncedPose_ = PoseOf(*body.gameObject());
  body.followBody_ = false;
}

// --- Trigger events ---------------------------------------------------------

void PhysicsScene::DispatchTriggers() {
  // A copy: handlers may disable or destroy colliders, which edits the world's list.
  dispatching_ = world_.TriggerEvents();
  for (const TriggerEvent& event : dispatching_) {
    std::shared_ptr<Collider> trigger = Participant(event.trigger);
    std::shared_ptr<Collider> other = Participant(event.other);
    if (!trigger || !other) continue;
    Deliver(event.phase, *trigger, *other);
    Deliver(event.phase, *other, *trigger);
  }
}

void PhysicsScene::Deliver(TriggerPhase phase, Collider& self, Collider& other) {
  if (!InPlay(self) || !InPlay(other)) return;
  std::shared_ptr<GameObject> object = self.gameObject()->shared_from_this();
  // Components added by a handler wait for the next event. A handler that
  // switches the scene empties the list: check its length at every turn.
  const size_t count = object->components().size();
  for (size_t i = 0; i < count && i < object->components().size(); ++i) {
    // Each handler may have disabled or destroyed either side.
    if (!InPlay(self) || !InPlay(other)) return;
    std::shared_ptr<Component> c = object->components()[i];
    if (!ComponentHooks::TakesTriggers(*c) || !c->isActiveAndEnabled() ||
        ComponentHooks::IsDestroyPending(*c))
      continue;
    switch (phase) {
      case TriggerPhase::Enter:
        ComponentHooks::TriggerEnter(*c, other);
        break;
      case TriggerPhase::Stay:
        ComponentHooks::TriggerStay(*c, other);
        break;
      case TriggerPhase::Exit:
        ComponentHooks::TriggerExit(*c, other);
        break;
    }
  }
}

std::shared_ptr<Collider> PhysicsScene::Participant(ColliderId id) const {
  Collider* collider = ColliderOf(id);
  if (!collider || !InPlay(*collider)) return nullptr;
  return std::static_pointer_cast<Collider>(collider->shared_from_this());
}

bool PhysicsScene::InPlay(const Collider& collider) const {
  // Unregistering comes before the object is released, so a registered
  // collider's object is still there to ask.
  return collider.scene_ == this && !ComponentHooks::IsDestroyPending(collider) &&
         !collider.gameObject()->IsDestroyPending();
}

}  // namespace engine
