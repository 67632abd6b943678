// How AddForce and friends interpret their vector. Continuous modes act over
// the next Step; instant modes change the velocity at the start of that Step.
#pragma once

namespace engine {

enum class ForceMode {
  Force,           // newtons (or N·m): scaled by the step time and by 1/mass (1/inertia)
  Acceleration,    // m/s² (rad/s²): scaled by the step time, mass ignored
  Impulse,         // N·s (N·m·s): instant, scaled by 1/mass (1/inertia)
  VelocityChange,  // m/s (rad/s): instant, mass ignored
};

}  // namespace engine
