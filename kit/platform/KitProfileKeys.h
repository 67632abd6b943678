// The profile keys the kit reads or keeps itself. They are written here once;
// the kit's components and the game's profile accessors both name these.
#pragma once

namespace kit::profilekeys {

// A stored yes/no is an integer: this for yes, anything else (0, absent) for no.
inline constexpr int kYes = 3;

inline constexpr const char* kSensitivity = "Sensitivity";  // float, look degrees per unit
inline constexpr const char* kFar = "FAR";                  // int, view distance in metres
// int, the camera's vertical field of view in degrees, 60 to 100; absent: the camera's own
inline constexpr const char* kFieldOfView = "FieldOfView";
inline constexpr const char* kInvertLookY = "InvertLookY";  // int flag, 3: pushing the look up turns it down
// float, look units per stick tilt relative to the pad's own rate, 0.1 to 5; absent: 1
inline constexpr const char* kGamepadSensitivity = "GamepadSensitivity";
inline constexpr const char* kGameDifficulty =
    "GameDifficulty";  // int, 0 easy, 1 medium, 2 hard, 3 impossible
inline constexpr const char* kSelectedGun = "CurrentlySelectedGun";  // int, shop order
inline constexpr const char* kGameType = "Game Type";                // int, the kit's own: 0 story .. 2 waves

}  // namespace kit::profilekeys
