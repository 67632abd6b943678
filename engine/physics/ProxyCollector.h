// Broadphase box query: lists the collision objects whose bounds touch the
// box and whose layer bits meet the mask. Exact shape tests are the caller's.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/BulletTags.h"

namespace engine {

class ProxyCollector : public btBroadphaseAabbCallback {
 public:
  ProxyCollector(std::uint32_t layerMask, std::vector<const btCollisionObject*>& out)
      : layerMask(layerMask), out(out) {}

  bool process(const btBroadphaseProxy* proxy) override;

 private:
  std::uint32_t layerMask;
  std::vector<const btCollisionObject*>& out;
};

}  // namespace engine
