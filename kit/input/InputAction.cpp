/*
 * Translates between the input enums and their names, with one table per enum. A name's position
 * in its table is the enumerator's value, so both directions share one array: Name indexes it, and
 * the FromName functions search it through Lookup.
 */
#include "kit/input/InputAction.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kit {

namespace {
// The order must follow InputAction: "Reload" at index 1 is InputAction::Reload. A name left out
// would shift those after it and still compile, with an empty last entry.
constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "Fire",   "Reload", "FireMode", "DpadUp", "Zoom", "Grenade",    "Melee",          "Flashlight", "Menu",
    "Sprint", "Crouch", "Prone",    "Jump",   "Use",  "NextWeapon", "PreviousWeapon", "ToggleView"};
constexpr std::array<std::string_view, kAxisCount> kAxisNames = {"Horizontal", "Vertical", "LookX", "LookY"};
constexpr std::array<std::string_view, kGamepadControlCount> kGamepadNames = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
    "LeftTrigger",
    "RightTrigger",
    "LeftX",
    "LeftY",
    "RightX",
    "RightY",
};

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

template <typename E, std::size_t N>
std::optional<E> Lookup(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (SameName(names[i], name)) return static_cast<E>(i);
  return std::nullopt;
}
}  // namespace

// at() throws std::out_of_range for Count or a value beyond the table.
std::string_view Name(InputAction action) { return kActionNames.at(static_cast<std::size_t>(action)); }
std::string_view Name(InputAxis axis) { return kAxisNames.at(static_cast<std::size_t>(axis)); }
std::string_view Name(GamepadControl control) { return kGamepadNames.at(static_cast<std::size_t>(control)); }

std::optional<InputAction> ActionFromName(std::string_view name) {
  return Lookup<InputAction>(kActionNames, name);
}
std::optional<InputAxis> AxisFromName(std::string_view name) { return Lookup<InputAxis>(kAxisNames, name); }
std::optional<GamepadControl> GamepadControlFromName(std::string_view name) {
  return Lookup<GamepadControl>(kGamepadNames, name);
}

}  // namespace kit
