#include "app/ScenarioPlaySteps.h"

namespace scenario {

namespace {
Outcome NoInput() { return Outcome::Fail("the kit's scripted input", "none in this build"); }
}  // namespace

Outcome PlaySteps::operator()(const PressStep&) { return NoInput(); }
Outcome PlaySteps::operator()(const ReleaseStep&) { return NoInput(); }
Outcome PlaySteps::operator()(const HoldStep&) { return NoInput(); }
Outcome PlaySteps::operator()(const LookStep&) { return NoInput(); }
Outcome PlaySteps::operator()(const AimAtStep&) { return NoInput(); }
Outcome PlaySteps::operator()(const WalkToStep&) { return NoInput(); }

}  // namespace scenario
