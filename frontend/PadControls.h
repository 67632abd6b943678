// Where SDL finds each gamepad control the input bindings name: the
// buttons and the axes of SDL's game-controller layout.
#pragma once

#include <SDL.h>

#include "kit/input/InputAction.h"

namespace frontend {

// A control that is either down or up, paired with the SDL button that reports it.
struct PadButton {
  kit::GamepadControl control;
  SDL_GameControllerButton button;
};
// A control with a range of values, paired with the SDL axis that reports it.
struct PadAxis {
  kit::GamepadControl control;
  SDL_GameControllerAxis axis;
  float sign;  // SDL's sticks have y down
};

// No control stands in both tables, so code looking one up has to try this one and then kAxes. A
// control missing from both has no SDL source here.
inline constexpr PadButton kButtons[] = {
    {kit::GamepadControl::A, SDL_CONTROLLER_BUTTON_A},
    {kit::GamepadControl::B, SDL_CONTROLLER_BUTTON_B},
    {kit::GamepadControl::X, SDL_CONTROLLER_BUTTON_X},
    {kit::GamepadControl::Y, SDL_CONTROLLER_BUTTON_Y},
    {kit::GamepadControl::Back, SDL_CONTROLLER_BUTTON_BACK},
    {kit::GamepadControl::Start, SDL_CONTROLLER_BUTTON_START},
    {kit::GamepadControl::LeftStick, SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {kit::GamepadControl::RightStick, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {kit::GamepadControl::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {kit::GamepadControl::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {kit::GamepadControl::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {kit::GamepadControl::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {kit::GamepadControl::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {kit::GamepadControl::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
// Triggers rest at 0 and only grow, so their sign stays 1. A stick pushed fully up reads -32768
// from SDL; times -1 that is 32768, one more than the largest positive reading, so a reader
// scaling by 32767 lands slightly above 1.
inline constexpr PadAxis kAxes[] = {
    {kit::GamepadControl::LeftTrigger, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1},
    {kit::GamepadControl::RightTrigger, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1},
    {kit::GamepadControl::LeftX, SDL_CONTROLLER_AXIS_LEFTX, 1},
    {kit::GamepadControl::LeftY, SDL_CONTROLLER_AXIS_LEFTY, -1},
    {kit::GamepadControl::RightX, SDL_CONTROLLER_AXIS_RIGHTX, 1},
    {kit::GamepadControl::RightY, SDL_CONTROLLER_AXIS_RIGHTY, -1},
};

}  // namespace frontend
