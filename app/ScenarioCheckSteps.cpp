/*
 * Plays the waiting and checking steps by running frames in world_ and asking Evaluate about the
 * present state of the game.
 */
#include "app/ScenarioCheckSteps.h"

#include <sstream>

#include "app/ScenarioConditions.h"

namespace scenario {

Outcome CheckSteps::operator()(const WaitStep& step) {
  world_.Run(world_.FramesFor(step.seconds));
  return Outcome::Pass();
}

Outcome CheckSteps::operator()(const WaitUntilStep& step) {
  const long long limit = world_.FramesFor(step.within);
  // The condition is tested before the first frame and after each one, so a limit of 3 frames
  // gives 4 tests. The quit check comes after the test: a condition met on the quitting frame
  // still passes.
  for (long long frame = 0;; ++frame) {
    Outcome now = Evaluate(step.condition, world_);
    if (now.passed) return now;
    if (frame >= limit || world_.engine().platform().quitRequested) {
      std::ostringstream expected;
      expected << now.expected << " within " << step.within << " s";
      if (world_.engine().platform().quitRequested) now.got += " when the game quit";
      return Outcome::Fail(expected.str(), now.got);
    }
    world_.Run(1);
  }
}

Outcome CheckSteps::operator()(const ExpectStep& step) { return Evaluate(step.condition, world_); }

}  // namespace scenario
