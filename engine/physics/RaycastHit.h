// What a query found, in component terms. The pointers are good for the
// current call only: keep a Ref to hold on to the collider or its object.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;  // along the ray; for sphere casts, the travel of the sphere's centre
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body; null for static colliders

  // The object carrying the collider that was hit.
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
