/*
 * Plays the steps that need a window. A screenshot goes to a draft beside its target and takes the
 * target's place only once it starts like a PNG; a pad step sends the button down and then up,
 * with a frame to run for each. Either step answers a refusal with a failed outcome that carries
 * the reason.
 */
#include "app/ScenarioWindowSteps.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/DraftFile.h"
#include "app/WindowHand.h"
#include "app/WindowedRun.h"

namespace scenario {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr const char* kPicture = "a PNG picture";

}  // namespace

Outcome WindowSteps::operator()(const ScreenshotStep& step) {
  const std::string expected = "a screenshot " + step.path;
  std::string problem = WindowedRun::ScreenshotProblem();
  if (problem.empty()) problem = DraftFile::TargetProblem(step.path, kPngSignature, kPicture);
  if (!problem.empty()) return Outcome::Fail(expected, problem);
  const std::string draft = DraftFile::Make(step.path);
  if (draft.empty()) return Outcome::Fail(expected, "no file can be made beside " + step.path);
  // The frame runs only for an accepted request, and the draft is looked at after it, since the
  // picture is drawn in that frame.
  if (WindowedRun::RequestScreenshot(draft, problem)) world_.Run(1);
  // A picture left by an earlier run must not pass for this one: only a complete new one replaces it.
  if (problem.empty() && DraftFile::StartsWith(draft, kPngSignature))
    problem = DraftFile::Replace(draft, step.path);
  else if (problem.empty())
    problem = "no picture written (the log says why)";
  if (problem.empty()) return Outcome::Pass();
  // The error code keeps a failed removal from throwing, so the step still reports the first
  // problem.
  std::error_code ec;
  std::filesystem::remove(draft, ec);
  return Outcome::Fail(expected, problem);
}

Outcome WindowSteps::operator()(const PadStep& step) {
  const std::string expected = "the gamepad's " + std::string(kit::Name(step.button)) + " pressed";
  if (!WindowHand::Present()) return Outcome::Fail(expected, WindowedRun::ScreenshotProblem());
  for (bool down : {true, false})
    if (const std::string problem = WindowHand::Pad(step.button, down, [this] { world_.Run(1); });
        !problem.empty())
      return Outcome::Fail(expected, problem);
  return Outcome::Pass();
}

}  // namespace scenario
