// Steps that need the window of a run with --window: pictures of what the
// player sees, and a gamepad's buttons.
#pragma once

#include "app/ScenarioOutcome.h"
#include "app/ScenarioStep.h"
#include "app/ScenarioWorld.h"

namespace scenario {

class WindowSteps : public StepExecutor {
 public:
  using StepExecutor::StepExecutor;

  // Draws one frame and writes it to the file; fails without a window or when
  // the file is not written.
  Outcome operator()(const ScreenshotStep& step);
  // Presses the button on the window's virtual game controller for a frame and lets it go for one.
  Outcome operator()(const PadStep& step);
};

}  // namespace scenario
