/*
 * Fetches the global type registry and registers nothing in it.
 */
#include "engine/core/EngineTypes.h"

#include "engine/core/TypeInfo.h"

namespace engine {

void RegisterEngineTypes() {
  auto& r = TypeRegistry::Global();
  (void)r;
}

}  // namespace engine
