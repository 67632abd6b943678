// The names the input bindings give keys and mouse buttons ("W", "Space",
// "LeftShift", "Mouse0", "MouseWheelUp"...), from SDL's codes.
#pragma once

#include <SDL.h>

#include <string>

namespace frontend {

// Letters as capitals ("W"), digits as "Alpha1", function keys as "F1", the
// rest by name ("Space", "Escape", "Return", "Tab", "Backspace", "LeftShift",
// "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt", "Up",
// "Down", "Left", "Right"). Empty for keys the bindings cannot name.
std::string KeyName(SDL_Scancode code);
// "Mouse0" left, "Mouse1" right, "Mouse2" middle, "Mouse3".. for the others.
std::string MouseButtonName(Uint8 button);
// The other way round, for a scripted player at the window: the code of a key
// name, or 0 (SDL_SCANCODE_UNKNOWN); the button of a mouse name, or 0.
SDL_Scancode ScancodeOf(const std::string& name);
Uint8 MouseButtonOf(const std::string& name);

}  // namespace frontend
