// The floor of the world. Nothing in a level lies below it, so a player or a
// soldier found there has left the map (through a gap, or pushed out of a
// wall it was put into) and would fall for ever; each dies there instead, as
// from any other death.
#pragma once

#include "engine/core/Math.h"

namespace kit {

inline constexpr float kWorldFloorHeight = -100;  // metres

inline bool BelowTheWorld(const engine::Vec3& position) { return position.y < kWorldFloorHeight; }

}  // namespace kit
