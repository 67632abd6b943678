// Testing aids: shortcuts a player does not have, for setting up a situation
// quickly (a profile value, a scene, a switched-on enemy, a damaged barrel, the
// player somewhere else or out of harm's way). Scripts use them to reach the part a bug report is about.
#pragma once

#include "app/ScenarioOutcome.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioWorld.h"

namespace scenario {

class AidSteps : public StepExecutor {
 public:
  using StepExecutor::StepExecutor;

  Outcome operator()(const PrefSetStep& step);
  Outcome operator()(const LoadSceneStep& step);
  Outcome operator()(const CallStep& step);
  Outcome operator()(const EnableStep& step);
  Outcome operator()(const DamageStep& step);
  Outcome operator()(const TeleportStep& step);
  Outcome operator()(const InvulnerableStep& step);
  Outcome operator()(const RestartStep& step);
  // Read before the game starts (RunScenario); nothing to do in play.
  Outcome operator()(const SeedStep&) { return Outcome::Pass(); }

 private:
  Outcome CallEachFrame(const CallStep& step);
};

}  // namespace scenario
