/*
 * Keeps the last drag as a move vector until reset.
 */
#include "kit/input/TouchStick.h"

#include "kit/input/InputFrame.h"

namespace kit {

void TouchStick::Drag(float x, float y) {
  if (!Engage() || !(radius > 0)) return;
  engine::Vec3 v(x / radius, y / radius, 0);
  // With radius 100, (30, 40) gives (0.3, 0.4), while (300, 400) is cut to (0.6, 0.8).
  value_ = v.Magnitude() > 1 ? v.Normalized() : v;
}

void TouchStick::PointerUp() { Reset(); }

void TouchStick::Contribute(InputFrame& frame) {
  frame.AddAxis(InputAxis::Horizontal, value_.x);
  frame.AddAxis(InputAxis::Vertical, value_.y);
}

}  // namespace kit
