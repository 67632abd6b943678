/*
 * Translates key and controller events into steps, confirms and backs of one shared UiFocus, so
 * keyboard and pad move the same focus. Keys and buttons act directly, while the stick is first
 * reduced to pushed or not pushed per axis. The caller decides when events may come here and
 * passes the layout to move within.
 */
#include "frontend/FocusKeys.h"

namespace frontend {

// Arrows and Tab act on key repeats, so holding one keeps moving the focus. Confirm and back
// ignore repeats but still report the key as used, so it does not fall through to the bindings.
bool FocusKeys::Key(const SDL_KeyboardEvent& key, bool escapeGoesBack, const UiLayout& layout,
                    UiPointer& pointer) {
  using Move = UiFocus::Move;
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_UP:
      focus_.Step(layout, Move::Up);
      return true;
    case SDL_SCANCODE_DOWN:
      focus_.Step(layout, Move::Down);
      return true;
    case SDL_SCANCODE_LEFT:
      focus_.Step(layout, Move::Left);
      return true;
    case SDL_SCANCODE_RIGHT:
      focus_.Step(layout, Move::Right);
      return true;
    case SDL_SCANCODE_TAB:
      focus_.Step(layout, (key.keysym.mod & KMOD_SHIFT) ? Move::Previous : Move::Next);
      return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_SPACE:
      if (!key.repeat) focus_.Confirm(layout, pointer);
      return true;
    case SDL_SCANCODE_ESCAPE:
      // Returning false leaves Esc to the caller, which can pass it on as the pause key.
      if (!escapeGoesBack) return false;
      if (!key.repeat) focus_.Back(layout);
      return true;
    default:
      return false;
  }
}

void FocusKeys::ControllerButton(const SDL_ControllerButtonEvent& button, const UiLayout& layout,
                                 UiPointer& pointer) {
  using Move = UiFocus::Move;
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return focus_.Step(layout, Move::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return focus_.Step(layout, Move::Down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return focus_.Step(layout, Move::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return focus_.Step(layout, Move::Right);
    case SDL_CONTROLLER_BUTTON_A:
      return focus_.Confirm(layout, pointer);
    case SDL_CONTROLLER_BUTTON_B:
      return focus_.Back(layout);
    default:
      return;
  }
}

// Steps only when an axis changes state. With values 20000, 25000, 10000 the tilts are about 0.61,
// 0.76 and 0.31: the first steps, the second changes nothing and the third re-arms without a step.
void FocusKeys::ControllerAxis(const SDL_ControllerAxisEvent& axis, const UiLayout& layout) {
  const bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
  if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const float tilt = static_cast<float>(axis.value) / 32767.0f;
  const int pushed = tilt > kStickTilt ? 1 : (tilt < -kStickTilt ? -1 : 0);
  // Each axis remembers its own state, so a sideways push does not block a vertical one.
  int& was = horizontal ? tiltX_ : tiltY_;
  if (pushed == was) return;
  // Stored before the centre check, or a stick coming back would never re-arm.
  was = pushed;
  if (pushed == 0) return;
  // SDL's stick has y down.
  using Move = UiFocus::Move;
  focus_.Step(layout,
              horizontal ? (pushed > 0 ? Move::Right : Move::Left) : (pushed > 0 ? Move::Down : Move::Up));
}

}  // namespace frontend
