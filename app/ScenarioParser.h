// Reads a scenario script into steps. Every step, condition and target is
// checked here, so a malformed script is refused before the game starts; the
// operations a script names (TYPE.OPERATION) are checked against the registered
// component types, which must be registered first (RegisterGameTypes).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/ScenarioStep.h"

namespace scenario {

struct ParseError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  Script steps;
  std::optional<ParseError> error;  // the first malformed line; steps is empty then
};

ParsedScript ParseScript(std::string_view text);

// How long wait-until and walk-to wait when the script gives no limit.
inline constexpr double kDefaultLimitSeconds = 60;

}  // namespace scenario
