/*
 * Filters candidates by owning body before the contact test, then appends a slot pair for each
 * touching point, so one overlap can be listed several times.
 */
#include "engine/physics/TriggerContactCollector.h"

namespace engine {

TriggerContactCollector::TriggerContactCollector(const btCollisionObject& trigger, std::vector<SlotPair>& out)
    : trigger(trigger), triggerBody(OwnerBodySlot(trigger)), out(out) {}

bool TriggerContactCollector::needsCollision(btBroadphaseProxy* proxy) const {
  int otherBody = OwnerBodySlot(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  // A negative slot means no body: such a trigger accepts only colliders on one, while a trigger
  // on body 3 accepts -1 or 5 but not 3.
  return triggerBody < 0 ? otherBody >= 0 : otherBody != triggerBody;
}

btScalar TriggerContactCollector::addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a,
                                                  int, int, const btCollisionObjectWrapper* b, int, int) {
  const btCollisionObjectWrapper* other = a->getCollisionObject() == &trigger ? b : a;
  int otherSlot = ShapeSlot(*other->getCollisionShape());
  if (point.getDistance() <= 0 && otherSlot >= 0) {
    out.emplace_back(static_cast<std::uint32_t>(ShapeSlot(*trigger.getCollisionShape())),
                     static_cast<std::uint32_t>(otherSlot));
  }
  return 0;
}

}  // namespace engine
