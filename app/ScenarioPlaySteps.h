// The play steps: the scripted player presses and holds the game's input
// actions, looks, aims and walks, all through the kit's input mapper, and
// presses keys by name as the desktop front end reports them; in a window,
// press and release go down and up as the bound key's real events.
#pragma once

#include <string>

#include "app/ScenarioOutcome.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioWorld.h"

namespace scenario {

class PlaySteps : public StepExecutor {
 public:
  using StepExecutor::StepExecutor;

  Outcome operator()(const PressStep& step);
  Outcome operator()(const ReleaseStep& step);
  Outcome operator()(const KeyStep& step);
  Outcome operator()(const HoldStep& step);
  Outcome operator()(const LookStep& step);
  Outcome operator()(const AimAtStep& step);
  Outcome operator()(const WalkToStep& step);
  Outcome operator()(const FightStep& step);

 private:
  Outcome PutInput(const std::string& action, bool down);
};

}  // namespace scenario
