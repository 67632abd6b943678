// The steps that let time pass or look at the game: wait, wait-until and the
// expect-... checks. Checks take no time; waits count unscaled time in frames.
#pragma once

#include "app/ScenarioOutcome.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioWorld.h"

namespace scenario {

class CheckSteps : public StepExecutor {
 public:
  using StepExecutor::StepExecutor;

  Outcome operator()(const WaitStep& step);
  Outcome operator()(const WaitUntilStep& step);
  Outcome operator()(const ExpectStep& step);
};

}  // namespace scenario
