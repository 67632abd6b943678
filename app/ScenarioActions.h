// The input a script names: the kit's actions ("fire", "sprint", "crouch"...,
// any case) and the four move directions "forward", "back", "left", "right",
// which put a move axis at full tilt while held.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/input/InputAction.h"
#include "kit/input/ScriptedInput.h"

namespace scenario {

struct ScriptAction {
  std::optional<kit::InputAction> action;  // empty for a move direction
  kit::InputAxis axis = kit::InputAxis::Vertical;
  float tilt = 0;  // the axis value while held

  static std::optional<ScriptAction> Named(std::string_view name);
  // For messages: every name a script may use.
  static std::string Names();

  void Down(kit::ScriptedInput& input) const;
  void Up(kit::ScriptedInput& input) const;
};

}  // namespace scenario
