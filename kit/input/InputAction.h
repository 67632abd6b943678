// The actions and axes the player's controls produce, with the names content
// files and scripts use for them ("Fire", "Horizontal"). Readers ask the
// InputMapper; sources (keys, touch buttons, a script) feed it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kit {

enum class InputAction {
  Fire,
  Reload,
  FireMode,  // switches the weapon's fire mode
  DpadUp,    // the gamepad's d-pad up, a second fire-mode switch
  Zoom,      // aims down the sights (toggles)
  Grenade,   // held while an off-hand grenade is drawn
  Melee,     // the off-hand melee attack
  Flashlight,
  Menu,  // opens and closes the player's pause menu
  Sprint,
  Crouch,  // toggles crouching
  Prone,   // toggles lying prone
  Jump,
  Use,  // picks up or drops a light object
  NextWeapon,
  PreviousWeapon,
  ToggleView,  // first / third person
  Count
};

enum class InputAxis {
  Horizontal,  // strafe, -1 left .. 1 right
  Vertical,    // -1 back .. 1 forward
  LookX,       // look units to the right this frame (scaled by the look sensitivity)
  LookY,       // look units up this frame
  Count
};

// A game controller's buttons, triggers and stick axes, as the bindings record
// names them.
enum class GamepadControl {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStick,
  RightStick,  // the sticks clicked
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftTrigger,
  RightTrigger,  // 0 released .. 1 pulled
  LeftX,
  LeftY,
  RightX,
  RightY,  // -1..1, x to the right, y up
  Count
};

// The buttons come first, before the triggers and the stick axes.
inline constexpr bool IsButton(GamepadControl control) { return control < GamepadControl::LeftTrigger; }

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(InputAction::Count);
inline constexpr std::size_t kAxisCount = static_cast<std::size_t>(InputAxis::Count);
inline constexpr std::size_t kGamepadControlCount = static_cast<std::size_t>(GamepadControl::Count);

std::string_view Name(InputAction action);
std::string_view Name(InputAxis axis);
std::string_view Name(GamepadControl control);
// Names match without regard to case, so scripts may write "fire" or "Fire".
std::optional<InputAction> ActionFromName(std::string_view name);
std::optional<InputAxis> AxisFromName(std::string_view name);
std::optional<GamepadControl> GamepadControlFromName(std::string_view name);

}  // namespace kit
