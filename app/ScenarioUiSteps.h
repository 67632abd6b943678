// The UI steps: the scripted player taps buttons and toggles, drags sliders
// and types into fields through the same widget operations a player's touch
// reaches, so a hidden or non-interactable widget refuses the step. In a
// window, clicks, toggles and sliders go through the real pointer at the
// widget's place on the screen (WindowHand), and a click that lands
// elsewhere fails the step.
#pragma once

#include <string>
#include <vector>

#include "app/ScenarioOutcome.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioWorld.h"
#include "engine/ui/Button.h"

namespace scenario {

// The labels a click finds a widget by: the texts on its own object and on its children.
std::vector<std::string> LabelsOf(const engine::GameObject& widget);
// A label by which a click finds this button among the usable ones, or empty when none does.
std::string UniqueLabel(const ScenarioWorld& world, const engine::Button& button);

// The path by which a step finds exactly this widget, or empty when a twin
// earlier in the tree would be found instead.
template <typename W>
std::string PathTo(const ScenarioWorld& world, const W& widget) {
  const std::string path = widget.gameObject()->Path();
  engine::GameObject* found = world.Find(path);
  return found && found->template GetComponent<W>() == &widget ? path : std::string();
}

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
