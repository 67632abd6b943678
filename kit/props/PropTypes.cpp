/*
 * Enters the three prop components, ExplosiveProp, BreakableProp and FallingFruit, into the
 * process-wide type registry in one call.
 */
#include "kit/props/PropTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/props/BreakableProp.h"
#include "kit/props/ExplosiveProp.h"
#include "kit/props/FallingFruit.h"

namespace kit {

void RegisterPropTypes() {
  auto& types = engine::TypeRegistry::Global();
  types.Register<ExplosiveProp>();
  types.Register<BreakableProp>();
  types.Register<FallingFruit>();
}

}  // namespace kit
