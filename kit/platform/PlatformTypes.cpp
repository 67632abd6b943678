/*
 * Adds the path mover, typewriter, minimap, marker, orbit camera and analytics types to the one
 * global registry; a new component of this module needs its own Register line here.
 */
#include "kit/platform/PlatformTypes.h"

#include "engine/core/TypeInfo.h"
#include "kit/platform/Analytics.h"
#include "kit/platform/Minimap.h"
#include "kit/platform/MinimapMarker.h"
#include "kit/platform/OrbitCamera.h"
#include "kit/platform/TypewriterText.h"
#include "kit/platform/WaypointPathMover.h"

namespace kit {

void RegisterPlatformTypes() {
  auto& types = engine::TypeRegistry::Global();
  types.Register<WaypointPathMover>();
  types.Register<TypewriterText>();
  types.Register<Minimap>();
  types.Register<MinimapMarker>();
  types.Register<OrbitCamera>();
  types.Register<Analytics>();
}

}  // namespace kit
