// SDL's keys and game-controller events that move and press the widget focus
// (UiFocus) while a panel has the pointer: arrows, Tab and Shift+Tab, Enter
// (keypad too) and Space, Esc; the d-pad, the left stick, A and B. A key it
// takes goes nowhere else, so Space on a panel presses a button and does not
// jump; Esc goes back only where the caller lets it (not in a level, where
// Esc is the pause key).
#pragma once

#include <SDL.h>

#include "frontend/UiFocus.h"
#include "frontend/UiLayout.h"
#include "frontend/UiPointer.h"

namespace frontend {

class FocusKeys {
 public:
  static constexpr float kStickTilt = 0.5f;  // share of full tilt that counts as a push

  // True when the key was one of the focus keys and has been used.
  bool Key(const SDL_KeyboardEvent& key, bool escapeGoesBack, const UiLayout& layout, UiPointer& pointer);
  void ControllerButton(const SDL_ControllerButtonEvent& button, const UiLayout& layout, UiPointer& pointer);
  // A stick pushed past kStickTilt moves the focus once, until it comes back.
  void ControllerAxis(const SDL_ControllerAxisEvent& axis, const UiLayout& layout);

  const UiFocus& focus() const { return focus_; }

 private:
  UiFocus focus_;
  int tiltX_ = 0, tiltY_ = 0;  // -1, 0, 1: where the left stick is pushed now
};

}  // namespace frontend
