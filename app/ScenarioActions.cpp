/*
 * Turns a word from a script into an input that can be held and let go on kit::ScriptedInput:
 * either a kit action or a fixed tilt of one move axis.
 */
#include "app/ScenarioActions.h"

#include <array>

namespace scenario {

namespace {
struct MoveDirection {
  const char* name;
  kit::InputAxis axis;
  float tilt;
};
constexpr std::array<MoveDirection, 4> kMoves = {{{"forward", kit::InputAxis::Vertical, 1},
                                                  {"back", kit::InputAxis::Vertical, -1},
                                                  {"left", kit::InputAxis::Horizontal, -1},
                                                  {"right", kit::InputAxis::Horizontal, 1}}};
}  // namespace

// Kit actions are tried first; a move word is looked up only when ActionFromName finds nothing.
// Move words are compared exactly, case included: "back" gives Vertical at -1.
std::optional<ScriptAction> ScriptAction::Named(std::string_view name) {
  if (auto action = kit::ActionFromName(name)) return ScriptAction{action};
  for (const auto& move : kMoves)
    if (name == move.name) return ScriptAction{std::nullopt, move.axis, move.tilt};
  return std::nullopt;
}

std::string ScriptAction::Names() {
  std::string names;
  for (const auto& move : kMoves) names += std::string(names.empty() ? "" : ", ") + move.name;
  for (std::size_t i = 0; i < kit::kActionCount; ++i)
    names += ", " + std::string(kit::Name(static_cast<kit::InputAction>(i)));
  return names;
}

void ScriptAction::Down(kit::ScriptedInput& input) const {
  if (action)
    input.Hold(*action);
  else
    input.SetAxis(axis, tilt);
}

// The axis goes to 0 whichever direction was held, so releasing "left" also ends a tilt that
// "right" put on Horizontal.
void ScriptAction::Up(kit::ScriptedInput& input) const {
  if (action)
    input.Release(*action);
  else
    input.SetAxis(axis, 0);
}

}  // namespace scenario
