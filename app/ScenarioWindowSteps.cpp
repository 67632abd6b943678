#include "app/ScenarioWindowSteps.h"

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/WindowHand.h"
#include "app/WindowedRun.h"

namespace scenario {

namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 8> kPngSignature = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};

bool StartsAsPng(const std::string& path) {
  std::array<char, 8> head{};
  std::ifstream file(path, std::ios::binary);
  return file.read(head.data(), head.size()) && head == kPngSignature;
}

// Why a picture may not go to `path`: only a new name or an earlier picture
// is replaced, never a folder, a link or a file of other content.
std::string TargetProblem(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!fs::exists(status)) return {};
  if (!fs::is_regular_file(status)) return path + " is there already and is not a file; it is left as it is";
  if (!StartsAsPng(path)) return path + " is there already and is not a PNG picture; it is left as it is";
  return {};
}

// A fresh empty file beside `path` for the picture to be drawn into, so the
// old picture stays whole until the new one is complete; empty when none can
// be made there.
std::string MakeDraft(const std::string& path) {
  std::string draft = path + ".draft-XXXXXX";
  const int fd = ::mkstemp(draft.data());
  if (fd < 0) return {};
  ::close(fd);
  return draft;
}

}  // namespace

Outcome WindowSteps::operator()(const ScreenshotStep& step) {
  const std::string expected = "a screenshot " + step.path;
  std::string problem = WindowedRun::ScreenshotProblem();
  if (problem.empty()) problem = TargetProblem(step.path);
  if (!problem.empty()) return Outcome::Fail(expected, problem);
  const std::string draft = MakeDraft(step.path);
  if (draft.empty()) return Outcome::Fail(expected, "no file can be made beside " + step.path);
  std::error_code ec;
  if (WindowedRun::RequestScreenshot(draft, problem)) world_.Run(1);
  // A picture left by an earlier run must not pass for this one: only a complete new one replaces it.
  const bool drawn = problem.empty() && StartsAsPng(draft);
  if (drawn) fs::rename(draft, step.path, ec);
  if (!drawn || ec) {
    fs::remove(draft, ec);
    return Outcome::Fail(expected, problem.empty() ? "no picture written (the log says why)" : problem);
  }
  return Outcome::Pass();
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
