// Bullet contact-test callback for one probe object: finds the deepest
// overlap with a solid collider on the layer mask and the direction that
// pushes the probe out of it.
#pragma once

#include <cstdint>

#include "engine/physics/BulletTags.h"

namespace engine {

class PenetrationCollector : public btCollisionWorld::ContactResultCallback {
 public:
  PenetrationCollector(const btCollisionObject& probe, std::uint32_t layerMask)
      : probe_(probe), layerMask_(layerMask) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override;

  // Depth of the deepest overlap (0 for none) and the unit push out of it.
  btScalar Depth() const { return depth_; }
  const btVector3& Push() const { return push_; }

 private:
  bool Counts(const btCollisionObjectWrapper& other) const;

  const btCollisionObject& probe_;
  std::uint32_t layerMask_;
  btScalar depth_ = 0;
  btVector3 push_{0, 0, 0};
};

}  // namespace engine
