// The UI steps: the scripted player taps buttons and toggles, drags sliders
// and types into fields through the same widget operations a player's touch
// reaches, so a hidden or non-interactable widget refuses the step.
#pragma once

#include <string>
#include <vector>

#include "app/ScenarioOutcome.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioWorld.h"

namespace scenario {

// The labels a click finds a widget by: the texts on its own object and on its children.
std::vector<std::string> LabelsOf(const engine::GameObject& widget);

class UiSteps : public StepExecutor {
 public:
  using StepExecutor::StepExecutor;

  Outcome operator()(const ClickStep& step);
  Outcome operator()(const ClickForStep& step);
  Outcome operator()(const ToggleStep& step);
  Outcome operator()(const SliderStep& step);
  Outcome operator()(const TypeStep& step);
};

}  // namespace scenario
