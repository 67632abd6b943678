#include "kit/waves/WaveTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/waves/ThirdPersonWeapons.h"
#include "kit/waves/WaveManager.h"
#include "kit/waves/WaveMember.h"

namespace kit {

void RegisterWaveTypes() {
  auto& types = engine::TypeRegistry::Global();
  types.Register<WaveManager>();
  types.Register<WaveMember>();
  types.Register<ThirdPersonWeapons>();
}

}  // namespace kit
