/*
 * Keeps a proxy pair when neither mask equals kNone and the two masks ORed together contain the
 * kDynamic bit.
 */
#include "engine/physics/StepPairFilter.h"

namespace engine {

bool StepPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  int classA = a->m_collisionFilterMask;
  int classB = b->m_collisionFilterMask;
  return classA != StepClass::kNone && classB != StepClass::kNone &&
         ((classA | classB) & StepClass::kDynamic);
}

}  // namespace engine
