/*
 * Adds Animator to the global type registry through one explicit call.
 */
#include "engine/render/AnimatorTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/render/Animator.h"

namespace engine {

void RegisterAnimatorTypes() { TypeRegistry::Global().Register<Animator>(); }

}  // namespace engine
