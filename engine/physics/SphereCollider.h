// A sphere collider. The object's scale stretches the radius by its largest
// absolute component.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_TYPE(SphereCollider, Collider)
 public:
  float radius = 0.5f;  // metres, before scale

  ColliderShape Shape() const override { return ColliderShape::Sphere(center, radius); }

  static void Describe(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius); }
};

}  // namespace engine
