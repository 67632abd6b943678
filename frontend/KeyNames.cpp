/*
 * Names keys and buttons by arithmetic where SDL's codes run in sequence and by a short table
 * elsewhere. The reverse lookups search by calling the forward functions on each code, so a name
 * added there is found in both directions without a second table.
 */
#include "frontend/KeyNames.h"

#include <array>
#include <utility>

namespace frontend {

std::string KeyName(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    return std::string(1, static_cast<char>('A' + code - SDL_SCANCODE_A));
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    return "Alpha" + std::to_string(code - SDL_SCANCODE_1 + 1);
  // SDL places 0 after 9, so the arithmetic above would call it "Alpha10".
  if (code == SDL_SCANCODE_0) return "Alpha0";
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    return "F" + std::to_string(code - SDL_SCANCODE_F1 + 1);
  static constexpr std::array<std::pair<SDL_Scancode, const char*>, 15> kNamed = {{
      {SDL_SCANCODE_SPACE, "Space"},
      {SDL_SCANCODE_ESCAPE, "Escape"},
      {SDL_SCANCODE_RETURN, "Return"},
      {SDL_SCANCODE_TAB, "Tab"},
      {SDL_SCANCODE_BACKSPACE, "Backspace"},
      {SDL_SCANCODE_LSHIFT, "LeftShift"},
      {SDL_SCANCODE_RSHIFT, "RightShift"},
      {SDL_SCANCODE_LCTRL, "LeftControl"},
      {SDL_SCANCODE_RCTRL, "RightControl"},
      {SDL_SCANCODE_LALT, "LeftAlt"},
      {SDL_SCANCODE_RALT, "RightAlt"},
      {SDL_SCANCODE_UP, "Up"},
      {SDL_SCANCODE_DOWN, "Down"},
      {SDL_SCANCODE_LEFT, "Left"},
      {SDL_SCANCODE_RIGHT, "Right"},
  }};
  for (const auto& [key, name] : kNamed)
    if (key == code) return name;
  return {};
}

std::string MouseButtonName(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return "Mouse0";
    case SDL_BUTTON_RIGHT:
      return "Mouse1";
    case SDL_BUTTON_MIDDLE:
      return "Mouse2";
    default:
      // SDL counts left, middle, right as 1, 2, 3, while the names put right before middle; from
      // button 4 on, one less is enough: 4 gives "Mouse3".
      return "Mouse" + std::to_string(button - 1);
  }
}

SDL_Scancode ScancodeOf(const std::string& name) {
  // Without this test an empty name would match the first code that has no name.
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;  // what KeyName gives every key it cannot name
  for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code)
    if (KeyName(static_cast<SDL_Scancode>(code)) == name) return static_cast<SDL_Scancode>(code);
  return SDL_SCANCODE_UNKNOWN;
}

Uint8 MouseButtonOf(const std::string& name) {
  // The counter is an int because a Uint8 would wrap from 255 to 0 and never end the loop; 0 is
  // left out as it means no button.
  for (int button = 1; button <= 255; ++button)
    if (MouseButtonName(static_cast<Uint8>(button)) == name) return static_cast<Uint8>(button);
  return 0;
}

}  // namespace frontend
