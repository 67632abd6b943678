/*
 * Enters the two wave components, WaveManager and WaveMember, into the process-wide type registry.
 */
#include "kit/waves/WaveTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/waves/WaveManager.h"
#include "kit/waves/WaveMember.h"

namespace kit {

void RegisterWaveTypes() {
  auto& types = engine::TypeRegistry::Global();
  types.Register<WaveManager>();
  types.Register<WaveMember>();
}

}  // namespace kit
