#include "app/ScenarioRunner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameTypes.h"
#include "app/RestartableGame.h"
#include "app/ScenarioAidSteps.h"
#include "app/ScenarioCheckSteps.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioPlaySteps.h"
#include "app/ScenarioUiSteps.h"
#include "app/ScenarioWindowSteps.h"
#include "engine/core/Log.h"

namespace scenario {

// One executor per kind of step; each step goes to the one that takes it.
struct ScenarioRunner::Executors : CheckSteps, UiSteps, PlaySteps, AidSteps, WindowSteps {
  explicit Executors(ScenarioWorld& w) : CheckSteps(w), UiSteps(w), PlaySteps(w), AidSteps(w), WindowSteps(w) {}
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

ScenarioRunner::ScenarioRunner(RestartableGame& game, unsigned long long logFrom)
    : ScenarioRunner(game.session(), game.options().dt, logFrom, [&game] { game.Frame(); }) {
  world_->SetRestart([&game] { return game.Restart(); });
}

ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::Run(const Script& script, int& failedLine, std::string& message) {
  for (const Step& step : script) {
    Outcome o = std::visit(*executors_, step.action);
    if (o.passed) continue;
    failedLine = step.line;
    message = "expected " + o.expected + ", got " + o.got;
    return false;
  }
  return true;
}

int RunScenario(const std::string& scriptPath, GameOptions options, std::ostream& err, bool window) {
  std::ifstream file(scriptPath, std::ios::binary);
  std::stringstream text;
  if (!file || !(text << file.rdbuf())) {
    err << "strikeline: cannot read the script " << scriptPath << "\n";
    return kBadScript;
  }
  RegisterGameTypes();  // the parser checks the operations a script names
  ParsedScript parsed = ParseScript(text.str());
  if (parsed.error) {
    err << scriptPath << ":" << parsed.error->line << ": " << parsed.error->message << "\n";
    return kBadScript;
  }
  if (options.seed == 0 && !parsed.steps.empty())
    if (const auto* seed = std::get_if<SeedStep>(&parsed.steps.front().action)) options.seed = seed->seed;
  if (options.seed == 0) options.seed = 1;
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
    err << scriptPath << ":" << line << ": " << message << "\n";
    return kStepFailed;
  }
  engine::Log::Info("scenario " + scriptPath + ": all " + std::to_string(parsed.steps.size()) +
                    " steps passed");
  return kAllPassed;
}

}  // namespace scenario
