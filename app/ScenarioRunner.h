// The scripted player: plays the game from its first scene, through the real
// frame loop, following a scenario script step by step (see README, "Scenario
// scripts").
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameSession.h"
#include "app/RestartableGame.h"
#include "app/ScenarioStep.h"

namespace scenario {

// Exit codes of a scripted run.
inline constexpr int kAllPassed = 0;
inline constexpr int kStepFailed = 1;  // also: the game could not start
inline constexpr int kBadScript = 2;   // unreadable or malformed: a usage error
inline constexpr int kNotSaved = 3;    // every step passed, but some progress is not on disk

// A script is a page of steps; one past this is not a script (and would be
// held in memory several times over while it is parsed).
inline constexpr size_t kMaxScriptBytes = 1u << 20;
// A report quotes at most this much of a line or a text it got.
inline constexpr size_t kMaxReportBytes = 1000;

// Plays the script at `scriptPath`. Reports the first failed step on `err` as
// "FILE:LINE: expected ..., got ..." and a malformed line as "FILE:LINE: ...",
// cut at kMaxReportBytes with control bytes escaped.
// Without a seed (from the options or the script's seed line) the run is
// seeded 1, so that it repeats exactly. With `window` the frames are drawn in
// a window, and a run fails to start when none can open.
int RunScenario(const std::string& scriptPath, GameOptions options, std::ostream& err, bool window = false);

// `text` as a report may quote it: control bytes escaped, cut at kMaxReportBytes.
std::string Report(std::string_view text);

class ScenarioWorld;

// Hears each testing aid a script plays (the session recorder writes them).
class AidObserver {
 public:
  // `source` is the aid as written; it runs from now until AidEnded.
  virtual void AidStarted(const std::string& source) = 0;
  virtual void AidEnded() = 0;

 protected:
  ~AidObserver() = default;
};

// Runs a script's steps on a started session, frames of `dt` apart.
class ScenarioRunner {
 public:
  // The log record starts after the first `logFrom` lines (Log::LinesWritten()).
  // `frame` runs one frame of `dt` seconds; by default the session's own.
  ScenarioRunner(GameSession& session, float dt, unsigned long long logFrom,
                 std::function<void()> frame = {});
  // Plays on `game`, whose restart the script's restart step asks for.
  ScenarioRunner(RestartableGame& game, unsigned long long logFrom);
  ~ScenarioRunner();

  // False at the first failed step, with its line and "expected ..., got ...".
  bool Run(const Script& script, int& failedLine, std::string& message);

  // One observer at a time; null for none. It must outlive its installation.
  static void Observe(AidObserver* observer);

 private:
  struct Executors;
  std::unique_ptr<ScenarioWorld> world_;  // before the executors, which hold it
  std::unique_ptr<Executors> executors_;
};

}  // namespace scenario
