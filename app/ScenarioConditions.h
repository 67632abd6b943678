// Evaluates the conditions that wait-until waits for and expect-... checks.
#pragma once

#include "app/ScenarioOutcome.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioWorld.h"

namespace scenario {

// Passes when `condition` holds now; otherwise says what was expected and what the game shows.
Outcome Evaluate(const Condition& condition, const ScenarioWorld& world);

}  // namespace scenario
