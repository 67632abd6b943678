/*
 * Adds AudioSource to the global type registry, the one component registered here.
 */
#include "engine/audio/AudioComponentTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"

namespace engine {

void RegisterAudioTypes() { TypeRegistry::Global().Register<AudioSource>(); }

}  // namespace engine
