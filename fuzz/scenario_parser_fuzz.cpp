// Fuzzes the scenario script parser: each input is the bytes of a script. Whatever
// the bytes, parsing ends without a crash, a hang or a leak, and gives either
// steps or one malformed line within the script, with a message a report can
// quote; every duration it accepts is within a day.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "app/GameTypes.h"
#include "app/ScenarioLine.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"

namespace {

using namespace scenario;

void Check(bool held) {
  if (!held) std::abort();
}

// The longest step a parsed step can take, in seconds.
double Duration(const StepAction& action) {
  if (const auto* wait = std::get_if<WaitStep>(&action)) return wait->seconds;
  if (const auto* until = std::get_if<WaitUntilStep>(&action)) return until->within;
  if (const auto* hold = std::get_if<HoldStep>(&action)) return hold->seconds;
  if (const auto* walk = std::get_if<WalkToStep>(&action)) return walk->within;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    RegisterGameTypes();  // the parser checks the operations a script names
    return true;
  }();
  (void)registered;
  // The runner refuses a larger script before parsing it.
  if (size > kMaxScriptBytes) return -1;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParsedScript parsed = ParseScript(text);
  if (parsed.error) {
    Check(parsed.steps.empty());
    Check(parsed.error->line >= 1);
    // Each quoted byte shows as at most four (\xHH), and the cut says how long the text was.
    Check(Report(parsed.error->message).size() <= 4 * kMaxReportBytes + 32);
    return 0;
  }
  int previous = 0;
  for (const Step& step : parsed.steps) {
    Check(step.line > previous);
    previous = step.line;
    const double seconds = Duration(step.action);
    Check(seconds >= 0 && seconds <= kMaxSeconds);
  }
  return 0;
}
