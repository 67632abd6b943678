/*
 * Filters ray hits in two steps: needsCollision drops whole objects by their group bits, then
 * addSingleResult checks the shape that was actually hit. The fraction it returns tells Bullet how
 * far along the ray hits still matter.
 */
#include "engine/physics/RayHitCollector.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {

RayHitCollector::RayHitCollector(std::uint32_t layerMask, std::vector<ShapeHit>* allHits)
    : layerMask(layerMask), allHits(allHits) {
  m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool RayHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
  return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
}

btScalar RayHitCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const btCollisionShape& shape = HitShape(*result.m_collisionObject, result.m_localShapeInfo);
  // Returning the fraction unchanged keeps a refused shape from hiding an accepted one behind it.
  if (!(ShapeLayerBit(shape) & layerMask) || ShapeSlot(shape) < 0) return m_closestHitFraction;
  ShapeHit hit;
  hit.slot = static_cast<std::uint32_t>(ShapeSlot(shape));
  hit.fraction = result.m_hitFraction;
  hit.normal = normalInWorldSpace
                   ? result.m_hitNormalLocal
                   : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  if (allHits) {
    allHits->push_back(hit);
    // The ray is not shortened here, so farther hits are still reported.
    return m_closestHitFraction;
  }
  closest = hit;
  m_collisionObject = result.m_collisionObject;
  // Shortening the ray replaces any comparison: after a hit at 0.4, Bullet drops one at 0.7.
  m_closestHitFraction = result.m_hitFraction;
  return result.m_hitFraction;
}

}  // namespace engine
