// Input from a script: the tests' and the scenario runner's player. Calls may
// come at any time between frames; the InputMapper picks them up the next
// time it samples (once per frame).
//
//   mapper->scripted().Hold(kit::InputAction::Sprint, 2.0);  // two seconds of sprint
//   mapper->scripted().SetAxis(kit::InputAxis::Vertical, 1); // walk forward until changed
//   mapper->scripted().Press(kit::InputAction::Jump);        // one frame
#pragma once

#include <array>
#include <bitset>

#include "engine/core/Math.h"
#include "kit/input/InputAction.h"
#include "kit/input/InputSource.h"

namespace kit {

class ScriptedInput : public InputSource {
 public:
  // Pressed and held in the next sampled frame only.
  void Press(InputAction action);
  // Held from the next sampled frame until `seconds` of unscaled time from now have passed.
  void Hold(InputAction action, double seconds);
  // Held until Release.
  void Hold(InputAction action);
  void Release(InputAction action);
  // Lets go of every action and centres every axis.
  void ReleaseAll();
  // Stays until changed; move axes run from -1 to 1.
  void SetAxis(InputAxis axis, float value);
  // Turns the view once by exactly these angles (degrees; pitch positive up),
  // whatever the look sensitivity.
  void Look(float yawDegrees, float pitchDegrees);

  bool IsHeld(InputAction action) const;

  void Contribute(InputFrame& frame) override;

 private:
  static double Now();

  std::bitset<kActionCount> pendingPress_;
  std::array<double, kActionCount> holdUntil_{};  // unscaled time; 0 for not held
  std::array<float, kAxisCount> axes_{};
  engine::Vec3 look_;
};

}  // namespace kit
