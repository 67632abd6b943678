/*
 * Adds the source and listener components to the global type registry, so content files can use
 * them.
 */
#include "engine/audio/AudioComponentTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"

namespace engine {

void RegisterAudioTypes() {
  TypeRegistry::Global().Register<AudioSource>();
  TypeRegistry::Global().Register<AudioListener>();
}

}  // namespace engine
