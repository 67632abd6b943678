// One frame's worth of input, as the sources report it to the InputMapper.
#pragma once

#include <array>
#include <bitset>

#include "engine/core/Math.h"
#include "kit/input/InputAction.h"

namespace kit {

struct InputFrame {
  std::bitset<kActionCount> held;
  std::bitset<kActionCount> pressed;  // presses shorter than a frame still count
  std::array<float, kAxisCount> axes{};
  engine::Vec3 lookDegrees;  // x yaw right, y pitch up: exact turns that bypass the sensitivity

  void Hold(InputAction a) { held.set(static_cast<std::size_t>(a)); }
  void Press(InputAction a) {
    Hold(a);
    pressed.set(static_cast<std::size_t>(a));
  }
  void AddAxis(InputAxis axis, float value) { axes[static_cast<std::size_t>(axis)] += value; }
  void AddLookDegrees(float yaw, float pitch) { lookDegrees += engine::Vec3(yaw, pitch, 0); }
  bool IsHeld(InputAction a) const { return held.test(static_cast<std::size_t>(a)); }
  float Axis(InputAxis axis) const { return axes[static_cast<std::size_t>(axis)]; }
};

}  // namespace kit
