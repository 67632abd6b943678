// Bullet convex-sweep callback for sphere casts: accepts only colliders on
// the layer mask (per child for bodies) and keeps the closest hit. Shapes the
// sphere already overlaps at its start are not reported (Bullet skips them).
#pragma once

#include <cstdint>
#include <optional>

#include "engine/physics/BulletTags.h"

namespace engine {

class SweepHitCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  explicit SweepHitCollector(std::uint32_t layerMask) : layerMask(layerMask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

  const std::optional<ShapeHit>& Closest() const { return closest; }

 private:
  std::uint32_t layerMask;
  std::optional<ShapeHit> closest;
};

}  // namespace engine
