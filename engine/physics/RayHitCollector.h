// Bullet ray callback for the world's ray queries: accepts only colliders on
// the layer mask (checked per child for bodies with several colliders) and
// keeps the closest hit, or every hit when given a list. Uses Bullet's GJK
// ray cast, which places hits on curved surfaces far more accurately than the
// default sub-simplex one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/physics/BulletTags.h"

namespace engine {

class RayHitCollector : public btCollisionWorld::RayResultCallback {
 public:
  explicit RayHitCollector(std::uint32_t layerMask, std::vector<ShapeHit>* allHits = nullptr);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  // The closest accepted hit (point left unset: the caller knows the ray).
  const std::optional<ShapeHit>& Closest() const { return closest; }

 private:
  std::uint32_t layerMask;
  std::vector<ShapeHit>* allHits;
  std::optional<ShapeHit> closest;
};

}  // namespace engine
