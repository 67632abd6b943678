// A capsule collider along one of the object's local axes. `height` is the
// total length including both caps; a capsule shorter than its diameter is a
// sphere. A `direction` other than 0, 1 or 2 means Y.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_TYPE(CapsuleCollider, Collider)
 public:
  float radius = 0.5f;  // metres, before scale
  float height = 2.0f;  // metres, before scale
  int direction = 1;    // 0 = X, 1 = Y, 2 = Z

  ColliderShape Shape() const override { return ColliderShape::Capsule(center, radius, height, direction); }

  static void Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace engine
