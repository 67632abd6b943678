// A box collider: `size` is the full extent along the object's local axes,
// before the object's scale.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_TYPE(BoxCollider, Collider)
 public:
  Vec3 size = Vec3::One();

  ColliderShape Shape() const override { return ColliderShape::Box(center, size); }

  static void Describe(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size); }
};

}  // namespace engine
