// The physics layers the kit and the game agree on, and the masks built from
// them. Content files keep the layer numbers; code uses these names.
#pragma once

#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace kit::layers {

inline constexpr std::uint32_t kProps = 0;  // props and level geometry
inline constexpr std::uint32_t kSmallProps = 1;
inline constexpr std::uint32_t kIgnoreRaycast = engine::kIgnoreRaycastLayer;
inline constexpr std::uint32_t kPlayer = 11;
inline constexpr std::uint32_t kNpcs = 13;

constexpr std::uint32_t Bit(std::uint32_t layer) { return 1u << layer; }

// What blocks an NPC's view and its shots: everything but NPCs.
inline constexpr std::uint32_t kNpcRayMask = ~(Bit(kIgnoreRaycast) | Bit(kNpcs));
// What the player's body and melee reach test against: everything but the player.
inline constexpr std::uint32_t kPlayerRayMask = ~(Bit(kIgnoreRaycast) | Bit(kPlayer));
// Level geometry: neither the player nor the NPCs.
inline constexpr std::uint32_t kLevelGeometry = ~(Bit(kIgnoreRaycast) | Bit(kPlayer) | Bit(kNpcs));
// What a blast searches by default: props, the player and NPCs.
inline constexpr std::uint32_t kBlastLayers = Bit(kProps) | Bit(kSmallProps) | Bit(kPlayer) | Bit(kNpcs);

}  // namespace kit::layers
