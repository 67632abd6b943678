/*
 * Gathers the registration of UI, render, audio, animator and physics types behind one call, to be
 * made before content using them loads.
 */
#include "engine/EngineTypes.h"

#include "engine/audio/AudioComponentTypes.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/AnimatorTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
  RegisterUiTypes();
  RegisterRenderTypes();
  RegisterAudioTypes();
  RegisterAnimatorTypes();
  RegisterPhysicsTypes();
}

}  // namespace engine
