/*
 * Puts the mesh surface and the agent into the global type registry, surface first.
 */
#include "kit/nav/NavTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/nav/NavAgent.h"
#include "kit/nav/NavMeshSurface.h"

namespace kit {

void RegisterNavTypes() {
  auto& registry = engine::TypeRegistry::Global();
  registry.Register<NavMeshSurface>();
  registry.Register<NavAgent>();
}

}  // namespace kit
