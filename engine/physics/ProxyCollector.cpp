/*
 * Filters broadphase proxies by their group bits and appends the matches to the caller's list
 * without clearing it.
 */
#include "engine/physics/ProxyCollector.h"

namespace engine {

bool ProxyCollector::process(const btBroadphaseProxy* proxy) {
  if (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & layerMask) {
    out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  return true;
}

}  // namespace engine
