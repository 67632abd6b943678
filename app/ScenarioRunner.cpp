/*
 * Takes a script from file to exit code: RunScenario reads and parses it, starts a game, and has a
 * ScenarioRunner play the steps in order until one fails. The runner dispatches each step to an
 * executor built from five step families that act on one shared ScenarioWorld. Game types are
 * registered before parsing, and parsing comes before the game starts, so a malformed script costs
 * no start. The observer is shared by all runners.
 */
#include "app/ScenarioRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/GameTypes.h"
#include "app/RestartableGame.h"
#include "app/ScenarioAidSteps.h"
#include "app/ScenarioCheckSteps.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioPlaySteps.h"
#include "app/ScenarioUiSteps.h"
#include "app/ScenarioWindowSteps.h"
#include "engine/core/Log.h"
#include "engine/core/PrintableText.h"

namespace scenario {

// One executor per kind of step; each step goes to the one that takes it.
struct ScenarioRunner::Executors : CheckSteps, UiSteps, PlaySteps, AidSteps, WindowSteps {
  // The using lines below merge the five overload sets; without them the call in std::visit would
  // be ambiguous, since lookup finds operator() in several bases before it weighs argument types.
  explicit Executors(ScenarioWorld& w)
      : CheckSteps(w), UiSteps(w), PlaySteps(w), AidSteps(w), WindowSteps(w) {}
  using AidSteps::operator();
  using WindowSteps::operator();
  using CheckSteps::operator();
  using PlaySteps::operator();
  using UiSteps::operator();
};

ScenarioRunner::ScenarioRunner(GameSession& session, float dt, unsigned long long logFrom,
                               std::function<void()> frame)
    : world_(std::make_unique<ScenarioWorld>(
          session.engine(), dt, frame ? std::move(frame) : [&session] { session.Frame(); }, logFrom)),
      executors_(std::make_unique<Executors>(*world_)) {}

// Both lambdas hold `game` by reference, so it must outlive the runner.
ScenarioRunner::ScenarioRunner(RestartableGame& game, unsigned long long logFrom)
    : ScenarioRunner(game.session(), game.options().dt, logFrom, [&game] { game.Frame(); }) {
  world_->SetRestart([&game] { return game.Restart(); });
}

ScenarioRunner::~ScenarioRunner() = default;

namespace {
// Returns a reference, so that Observe can assign through the call.
AidObserver*& Observer() {
  static AidObserver* observer = nullptr;
  return observer;
}
}  // namespace

void ScenarioRunner::Observe(AidObserver* observer) { Observer() = observer; }

bool ScenarioRunner::Run(const Script& script, int& failedLine, std::string& message) {
  for (const Step& step : script) {
    // Set anew for each step: with A joined to B and C alone, the calls get true, false, false.
    world_->HoldFrame(step.sameFrameAsNext);
    // Kept in a local, so the observer that hears the start also hears the end, even when the step
    // fails.
    AidObserver* observer = IsTestingAid(step.action) ? Observer() : nullptr;
    if (observer) observer->AidStarted(step.source);
    Outcome o = std::visit(*executors_, step.action);
    if (observer) observer->AidEnded();
    if (o.passed) continue;
    failedLine = step.line;
    message = "expected " + o.expected + ", got " + o.got;
    return false;
  }
  return true;
}

namespace {

// The script's bytes, read no further than one byte past the limit.
bool ReadScript(const std::string& path, std::string& text, std::ostream& err) {
  std::ifstream file(path, std::ios::binary);
  // The extra byte tells a full-size script from a larger one: 1048576 bytes pass, 1048577 are
  // refused.
  text.resize(kMaxScriptBytes + 1);
  if (file) file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A read that meets the end of the file sets the fail bit too, so only failure without eof is an
  // error.
  if (!file && !file.eof()) {
    err << "strikeline: cannot read the script " << Report(path) << "\n";
    return false;
  }
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() <= kMaxScriptBytes) return true;
  err << "strikeline: the script " << Report(path) << " is larger than " << kMaxScriptBytes << " bytes\n";
  return false;
}

}  // namespace

std::string Report(std::string_view text) { return engine::PrintableLine(text, kMaxReportBytes); }

int RunScenario(const std::string& scriptPath, GameOptions options, std::ostream& err, bool window) {
  std::string text;
  if (!ReadScript(scriptPath, text, err)) return kBadScript;
  RegisterGameTypes();  // the parser checks the operations a script names
  ParsedScript parsed = ParseScript(text);
  // The parsed steps own their strings, so the script's text need not stay in memory during the
  // game.
  text = std::string();
  if (parsed.error) {
    err << Report(scriptPath) << ":" << parsed.error->line << ": " << Report(parsed.error->message) << "\n";
    return kBadScript;
  }
  // Zero means no seed given: options 5 and script 7 give 5, options 0 and script 7 give 7,
  // neither gives 1.
  if (options.seed == 0 && !parsed.steps.empty())
    if (const auto* seed = std::get_if<SeedStep>(&parsed.steps.front().action)) options.seed = seed->seed;
  if (options.seed == 0) options.seed = 1;
  // Counted before the game starts, so log checks also see what its start writes.
  const unsigned long long logFrom = engine::Log::LinesWritten();
  engine::Log::Info("scenario " + scriptPath + ": seed " + std::to_string(options.seed));
  RestartableGame game(options, window);
  if (!game.Start()) {
    err << "strikeline: the game could not start; see the messages above\n";
    return kStepFailed;
  }
  ScenarioRunner runner(game, logFrom);
  int line = 0;
  std::string message;
  if (!runner.Run(parsed.steps, line, message)) {
    err << Report(scriptPath) << ":" << line << ": " << Report(message) << "\n";
    return kStepFailed;
  }
  // The game time played tells how long a level takes a player (the README's table).
  char played[32];
  std::snprintf(played, sizeof played, "%.1f", static_cast<double>(game.frames()) * options.dt);
  engine::Log::Info("scenario " + scriptPath + ": all " + std::to_string(parsed.steps.size()) +
                    " steps passed in " + played + " s of game time");
  // Reached only when every step passed; a failed step has already returned kStepFailed.
  if (game.ProgressSaved()) return kAllPassed;
  err << "strikeline: progress could not be saved this run; see the messages above\n";
  return kNotSaved;
}

}  // namespace scenario
