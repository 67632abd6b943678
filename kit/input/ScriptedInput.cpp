/*
 * Script calls only change stored state, which Contribute copies into a frame when sampled.
 * Presses and look turns are used up by one sample; holds last until their end time and axis
 * values until changed.
 */
#include "kit/input/ScriptedInput.h"

#include <limits>

#include "engine/core/Time.h"
#include "kit/input/InputFrame.h"

namespace kit {

namespace {
constexpr double kUntilReleased = std::numeric_limits<double>::infinity();
std::size_t Index(InputAction a) { return static_cast<std::size_t>(a); }
}  // namespace

double ScriptedInput::Now() { return engine::Time::unscaledTime(); }

void ScriptedInput::Press(InputAction action) { pendingPress_.set(Index(action)); }

void ScriptedInput::Hold(InputAction action, double seconds) {
  // Two seconds asked for at time 10 store 12; zero or less stores 0, which ends an earlier hold.
  holdUntil_[Index(action)] = seconds > 0 ? Now() + seconds : 0;
}

void ScriptedInput::Hold(InputAction action) { holdUntil_[Index(action)] = kUntilReleased; }

void ScriptedInput::Release(InputAction action) {
  holdUntil_[Index(action)] = 0;
  // Drops a press not yet sampled, so Press then Release between two samples leaves no press.
  pendingPress_.reset(Index(action));
}

void ScriptedInput::ReleaseAll() {
  holdUntil_.fill(0);
  pendingPress_.reset();
  axes_.fill(0);
}

void ScriptedInput::SetAxis(InputAxis axis, float value) { axes_[static_cast<std::size_t>(axis)] = value; }

void ScriptedInput::Look(float yawDegrees, float pitchDegrees) {
  // Adds up between samples: two yaws of 10 degrees give 20.
  look_ += engine::Vec3(yawDegrees, pitchDegrees, 0);
}

bool ScriptedInput::IsHeld(InputAction action) const { return Now() < holdUntil_[Index(action)]; }

void ScriptedInput::Contribute(InputFrame& frame) {
  for (std::size_t i = 0; i < kActionCount; ++i) {
    auto action = static_cast<InputAction>(i);
    if (pendingPress_.test(i)) frame.Press(action);
    if (IsHeld(action)) frame.Hold(action);
  }
  pendingPress_.reset();
  for (std::size_t i = 0; i < kAxisCount; ++i) frame.AddAxis(static_cast<InputAxis>(i), axes_[i]);
  frame.AddLookDegrees(look_.x, look_.y);
  look_ = {};
}

}  // namespace kit
