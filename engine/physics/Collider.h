// The base of every collider component: a shape on its object that the
// physics world sees at the object's world pose, scaled by its lossy scale.
//
// A collider whose object also carries an enabled Rigidbody belongs to that
// body and moves with it; otherwise it is static and follows its transform,
// which may still be moved by code (the world takes the new pose before the
// next step or query). Colliders on child objects of a body are not part of
// the body: they stay static colliders of their own.
//
// The object's layer is the collider's layer. Transform and layer changes
// reach the world before the next query or step; changes to the collider's
// own fields (shape, centre, isTrigger) before the next step. Disabling the
// component (or deactivating its object) takes the collider out of queries
// and contacts at once; a trigger it was in reports Exit at the next step.
// Destroying it drops its contacts without any event.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsScene;
class Rigidbody;

class Collider : public Component {
  ENGINE_TYPE(Collider, Component)
 public:
  ~Collider() override;

  bool isTrigger = false;  // reports OnTrigger events instead of colliding
  Vec3 center;             // of the shape, in the object's local space

  // The shape in the object's local space, before scaling.
  virtual ColliderShape Shape() const = 0;
  // The enabled Rigidbody on this object, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  static void Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsScene;

  // The world's view of this collider as its fields and object are now.
  ColliderDesc Desc();

  PhysicsScene* scene_ = nullptr;  // set from Awake to OnDestroy, while the world has a record
  ColliderId id_;
  BodyId body_;  // the attached body, kept by PhysicsScene
  ColliderDesc pushed_;
  int tracked_ = -1;  // index in PhysicsScene's enabled colliders, -1 when not there
};

}  // namespace engine
