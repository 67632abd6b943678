#include "app/ScenarioWindowSteps.h"

#include <filesystem>
#include <system_error>

#include "app/WindowedRun.h"

namespace scenario {

Outcome WindowSteps::operator()(const ScreenshotStep& step) {
  const std::string expected = "a screenshot " + step.path;
  std::string problem;
  // A picture left by an earlier run must not pass for this one.
  std::error_code ec;
  std::filesystem::remove(step.path, ec);
  if (!WindowedRun::RequestScreenshot(step.path, problem)) return Outcome::Fail(expected, problem);
  world_.Run(1);
  if (std::filesystem::file_size(step.path, ec) == 0 || ec)
    return Outcome::Fail(expected, "no file written (the log says why)");
  return Outcome::Pass();
}

}  // namespace scenario
