// Bullet contact callback run once per trigger after each step: lists the
// colliders overlapping the trigger, as (trigger slot, other slot) pairs.
// Follows the engine rule that a pair counts only if at least one side is on
// a body, and never pairs two colliders of the same body.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/BulletTags.h"

namespace engine {

class TriggerContactCollector : public btCollisionWorld::ContactResultCallback {
 public:
  using SlotPair = std::pair<std::uint32_t, std::uint32_t>;

  TriggerContactCollector(const btCollisionObject& trigger, std::vector<SlotPair>& out);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int partA, int indexA,
                           const btCollisionObjectWrapper* b, int partB, int indexB) override;

 private:
  const btCollisionObject& trigger;
  int triggerBody;
  std::vector<SlotPair>& out;
};

}  // namespace engine
