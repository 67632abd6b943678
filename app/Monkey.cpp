#include "app/Monkey.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <vector>

#include "app/GameTypes.h"
#include "app/MonkeyMoves.h"
#include "app/ProfileInvariants.h"
#include "app/RestartableGame.h"
#include "app/ScenarioLine.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioRunner.h"
#include "engine/core/Log.h"

namespace scenario {

namespace {

constexpr double kWarmUpSeconds = 60;
// The test arena has no way in from the menus: the monkey goes there once,
// by the testing aid, at a moment drawn from this share of its run.
constexpr double kArenaEarliest = 0.25, kArenaLatest = 0.75;

// The second number in statm counts resident pages, so it is scaled by the page size: 1000 pages
// of 4096 bytes give 4000 kB. Returns 0 when the file cannot be read.
long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The seed and the process id in the folder name keep runs that go on side by side apart, even
// with equal seeds.
std::string FreshProfile(std::uint32_t seed) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("strikeline-monkey-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
  return (dir / "profile.db").string();
}

class MonkeyRun {
 public:
  MonkeyRun(const GameOptions& options, double seconds, std::ostream& out)
      : options_(options),
        seconds_(seconds),
        out_(out),
        game_(options, false),
        moves_(options.seed),
        arenaAt_(ArenaMoment(options.seed, seconds)) {}

  int Play();

 private:
  static double ArenaMoment(std::uint32_t seed, double seconds);
  std::vector<std::string> NextLines(const ScenarioWorld& view);
  bool PlayLine(ScenarioRunner& runner, const std::string& line);
  bool AfterStep(const std::string& line);
  // `check`: a script line that fails while the finding is there.
  bool Found(const std::string& what, const std::string& check = {});
  void Report(double wallSeconds) const;
  std::filesystem::path ScriptPath() const;
  void EndScript(bool found);
  // The exit code, with the finding and its script named when it found one.
  int Verdict(bool sound);

  GameOptions options_;
  double seconds_;
  std::ostream& out_;
  RestartableGame game_;
  MonkeyMoves moves_;
  double arenaAt_;  // game seconds; below 0 once visited
  ProfileInvariants invariants_;
  std::ofstream script_;  // what it played, line by line, so that even a crash leaves it
  std::string finding_;
  std::string check_;
  // Counted when the run is built, before the game starts, so an error logged during the start is
  // a finding too. It is never updated, because the first new error ends the run.
  unsigned long long errorsSeen_ = engine::Log::ErrorsWritten();
  std::string scene_;
  std::set<std::string> sceneNames_;
  long long scenesEntered_ = 0;
  long long buttons_ = 0;
  long long restarts_ = 0;
  long startKb_ = 0;
  long warmKb_ = 0;  // after the first minute of play, when every kind of scene has usually loaded once
};

int MonkeyRun::Play() {
  out_ << "monkey: seed " << options_.seed << ", profile " << options_.profilePath << std::endl;
  script_.open(ScriptPath());
  script_ << "# Random play. Play it on a fresh profile:\n"
          << "#   strikeline --headless --profile NEW.db --script " << ScriptPath().filename().string()
          << "\n"
          << "seed " << options_.seed << std::endl;
  const unsigned long long logFrom = engine::Log::LinesWritten();
  if (!game_.Start()) return Verdict(Found("the game could not start"));
  startKb_ = warmKb_ = ResidentKilobytes();
  const auto wallStart = std::chrono::steady_clock::now();
  ScenarioRunner runner(game_, logFrom);
  bool sound = AfterStep("");
  while (sound && game_.frames() * static_cast<double>(options_.dt) < seconds_) {
    ScenarioWorld view(game_.session().engine(), options_.dt, {}, engine::Log::LinesWritten());
    const bool warming = game_.frames() * static_cast<double>(options_.dt) < kWarmUpSeconds;
    for (const std::string& line : NextLines(view))
      if (!(sound = PlayLine(runner, line))) break;
    if (warming) warmKb_ = ResidentKilobytes();
  }
  Report(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
  return Verdict(sound);
}

double MonkeyRun::ArenaMoment(std::uint32_t seed, double seconds) {
  std::mt19937 rng(seed ^ 0xA5E4Au);
  return std::uniform_real_distribution<double>(kArenaEarliest, kArenaLatest)(rng) * seconds;
}

std::vector<std::string> MonkeyRun::NextLines(const ScenarioWorld& view) {
  if (arenaAt_ >= 0 && game_.frames() * static_cast<double>(options_.dt) >= arenaAt_) {
    arenaAt_ = -1;
    return {"load-scene Arena"};
  }
  return moves_.Next(view);
}

int MonkeyRun::Verdict(bool sound) {
  EndScript(!sound);
  if (sound) return kMonkeyPassed;
  out_ << "monkey: FOUND " << finding_ << "\nmonkey: the steps that led there: " << ScriptPath().string()
       << std::endl;
  return kMonkeyFound;
}

// Plays one line through the scenario runner, as a script would.
bool MonkeyRun::PlayLine(ScenarioRunner& runner, const std::string& line) {
  // Flushed before the line is played, so the step that brings the process down is already in the
  // file.
  script_ << line << std::endl;
  ParsedScript parsed = ParseScript(line);
  if (parsed.error || parsed.steps.size() != 1) return Found("the monkey wrote a line scripts cannot hold");
  int failedLine = 0;
  std::string message;
  if (!runner.Run(parsed.steps, failedLine, message)) return Found("a legal step failed: " + message);
  if (line.starts_with("click ")) ++buttons_;
  if (!AfterStep(line)) return false;
  // A game that asked to quit is started again, as its player would.
  if (game_.session().engine().platform().quitRequested) return PlayLine(runner, "restart");
  return true;
}

bool MonkeyRun::AfterStep(const std::string& line) {
  if (engine::Log::ErrorsWritten() != errorsSeen_)
    return Found("an error was logged: " + engine::Log::LastError(),
                 "expect-no-log " + QuoteWord(engine::Log::LastError()));
  const std::string scene = game_.session().engine().ActiveScene().name();
  if (scene != scene_) {
    scene_ = scene;
    sceneNames_.insert(scene);
    ++scenesEntered_;
  }
  // The profile is checked only after a start or a restart; an ordinary step ends here.
  if (line != "restart" && !line.empty()) return true;
  if (!line.empty()) ++restarts_;
  const std::string broken = invariants_.Check(game_.session().store());
  return broken.empty() || Found("after a start the profile breaks its rules: " + broken);
}

// Always returns false, so a caller can record the finding and fail in one return statement.
bool MonkeyRun::Found(const std::string& what, const std::string& check) {
  finding_ = what;
  check_ = check;
  return false;
}

void MonkeyRun::Report(double wallSeconds) const {
  const double simulated = game_.frames() * static_cast<double>(options_.dt);
  std::string names;
  for (const std::string& n : sceneNames_) names += (names.empty() ? "" : ", ") + n;
  out_ << "monkey: seed " << options_.seed << ": " << simulated << " s of game time in " << wallSeconds
       << " s (" << simulated / std::max(wallSeconds, 1e-9) << " per wall second), " << buttons_
       << " buttons pressed, " << scenesEntered_ << " scenes entered (" << names << "), " << restarts_
       << " restarts, resident memory " << startKb_ << " kB at start, " << warmKb_ << " kB after the first "
       << kWarmUpSeconds << " s, " << ResidentKilobytes() << " kB at end" << std::endl;
}

std::filesystem::path MonkeyRun::ScriptPath() const {
  return std::filesystem::path(options_.profilePath).parent_path() /
         ("monkey-seed" + std::to_string(options_.seed) + ".script");
}

// A run that found nothing leaves no script; one that did ends it with the
// finding and, when there is one, a check that fails while the fault is there.
void MonkeyRun::EndScript(bool found) {
  if (!found) {
    script_.close();
    // The error code overload keeps a failed removal from throwing; a leftover script does not
    // change the result.
    std::error_code ec;
    std::filesystem::remove(ScriptPath(), ec);
    return;
  }
  script_ << "# found: " << finding_ << "\n";
  if (!check_.empty()) script_ << check_ << "\n";
  script_.flush();
}

}  // namespace

int RunMonkey(GameOptions options, double seconds, std::ostream& out) {
  if (options.seed == 0) options.seed = std::random_device{}() | 1u;
  if (options.profilePath.empty()) options.profilePath = FreshProfile(options.seed);
  std::error_code ec;
  // Not even a dangling link: the profile would be made where it leads.
  if (std::filesystem::exists(std::filesystem::symlink_status(options.profilePath, ec))) {
    std::cerr << "strikeline: --monkey plays a fresh profile, and " << options.profilePath
              << (std::filesystem::is_symlink(std::filesystem::symlink_status(options.profilePath, ec))
                      ? " is a link"
                      : " exists")
              << "\n";
    return kMonkeyUsage;
  }
  std::filesystem::create_directories(std::filesystem::path(options.profilePath).parent_path(), ec);
  RegisterGameTypes();  // the parser checks the operations the lines name
  return MonkeyRun(options, seconds, out).Play();
}

}  // namespace scenario
