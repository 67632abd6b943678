/*
 * Filters a contact test in two stages, first by broadphase proxy and then by the single shape
 * touched, and keeps the deepest overlap seen so far.
 */
#include "engine/physics/PenetrationCollector.h"

namespace engine {

bool PenetrationCollector::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return object != &probe_ && object->hasContactResponse() &&
         (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) != 0;
}

// A proxy's group can hold the layers of several child shapes, so a compound may pass
// needsCollision through one child while the child touched is off the mask.
bool PenetrationCollector::Counts(const btCollisionObjectWrapper& other) const {
  const btCollisionShape& shape = *other.getCollisionShape();
  return (ShapeLayerBit(shape) & layerMask_) != 0 && ShapeSlot(shape) >= 0 &&
         other.getCollisionObject()->hasContactResponse();
}

btScalar PenetrationCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int,
                                               int, const btCollisionObjectWrapper* b, int, int) {
  bool probeIsA = a->getCollisionObject() == &probe_;
  const btCollisionObjectWrapper& other = probeIsA ? *b : *a;
  btScalar depth = -point.getDistance();
  // Separated points have a positive distance and so a negative depth, which never beats the
  // initial 0; of equal depths the first stays.
  if (!Counts(other) || depth <= depth_) return 0;
  // Bullet's normal points from B towards A: it pushes A out of B.
  depth_ = depth;
  push_ = probeIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
  return 0;
}

}  // namespace engine
