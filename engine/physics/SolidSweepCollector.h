// The sphere-cast callback restricted to solid colliders: a character's
// capsule walks through triggers (water volumes, pick-up zones) instead of
// stopping at them.
#pragma once

#include "engine/physics/SweepHitCollector.h"

namespace engine {

class SolidSweepCollector : public SweepHitCollector {
 public:
  using SweepHitCollector::SweepHitCollector;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object->hasContactResponse() && SweepHitCollector::needsCollision(proxy);
  }
};

}  // namespace engine
