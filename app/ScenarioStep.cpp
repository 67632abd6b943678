/*
 * Classifies steps by the variant alternative they hold; a type listed in neither function counts
 * as neither an aid nor a one-frame act.
 */
#include "app/ScenarioStep.h"

namespace scenario {

bool IsTestingAid(const StepAction& action) {
  return std::holds_alternative<PrefSetStep>(action) || std::holds_alternative<LoadSceneStep>(action) ||
         std::holds_alternative<CallStep>(action) || std::holds_alternative<EnableStep>(action) ||
         std::holds_alternative<DamageStep>(action) || std::holds_alternative<TeleportStep>(action) ||
         std::holds_alternative<InvulnerableStep>(action);
}

// The two early returns must precede the IsTestingAid test, which accepts every call and scene
// load: a call with `onTarget` runs for its `seconds`, so it may not share a frame, while a plain
// call may.
bool ActsInOneFrame(const StepAction& action) {
  if (const auto* call = std::get_if<CallStep>(&action)) return !call->onTarget;
  if (std::holds_alternative<LoadSceneStep>(action)) return false;
  return IsTestingAid(action) || std::holds_alternative<ClickStep>(action) ||
         std::holds_alternative<ClickForStep>(action) || std::holds_alternative<ToggleStep>(action) ||
         std::holds_alternative<SliderStep>(action) || std::holds_alternative<TypeStep>(action) ||
         std::holds_alternative<PressStep>(action) || std::holds_alternative<ReleaseStep>(action) ||
         std::holds_alternative<LookStep>(action);
}

}  // namespace scenario
