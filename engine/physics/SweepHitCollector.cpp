/*
 * Filters a sweep twice, by the proxy's group bits and then by the layer of the shape hit.
 */
#include "engine/physics/SweepHitCollector.h"

namespace engine {

bool SweepHitCollector::needsCollision(btBroadphaseProxy* proxy) const {
  return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) != 0;
}

btScalar SweepHitCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                            bool normalInWorldSpace) {
  const btCollisionShape& shape = HitShape(*result.m_hitCollisionObject, result.m_localShapeInfo);
  // Returning the unchanged fraction rejects the hit without shortening the sweep, so colliders
  // behind it can still be found.
  if (!(ShapeLayerBit(shape) & layerMask) || ShapeSlot(shape) < 0) return m_closestHitFraction;
  ShapeHit hit;
  hit.slot = static_cast<std::uint32_t>(ShapeSlot(shape));
  hit.fraction = result.m_hitFraction;
  hit.point = result.m_hitPointLocal;  // Bullet reports the sweep's contact point in world space
  hit.normal = normalInWorldSpace
                   ? result.m_hitNormalLocal
                   : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
  // No comparison is needed here: Bullet reports only hits within m_closestHitFraction, which the
  // next line tightens.
  closest = hit;
  m_closestHitFraction = result.m_hitFraction;
  return result.m_hitFraction;
}

}  // namespace engine
