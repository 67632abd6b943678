// The profile keys the kit reads or keeps itself. They are written here once;
// the kit's components and the game's profile accessors both name these.
#pragma once

namespace kit::profilekeys {

inline constexpr const char* kSensitivity = "Sensitivity";  // float, look degrees per unit
inline constexpr const char* kFar = "FAR";                  // int, view distance in metres
inline constexpr const char* kGameDifficulty =
    "GameDifficulty";  // int, 0 easy, 1 medium, 2 hard, 3 impossible
inline constexpr const char* kSelectedGun = "CurrentlySelectedGun";  // int, shop order
inline constexpr const char* kGameType = "Game Type";                // int, the kit's own: 0 story .. 2 waves

}  // namespace kit::profilekeys
