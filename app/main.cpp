// strikeline: the game, its headless mode and the profile listing.
#include <CLI/CLI.hpp>
#include <atomic>
#include <charconv>
#include <cmath>
#include <csignal>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <system_error>

#include "app/GameSession.h"
#include "app/Monkey.h"
#include "app/PrefsListing.h"
#include "app/ScenarioRunner.h"
#include "app/SessionRecorder.h"
#include "app/WindowedRun.h"

namespace {
// Written by the signal handler and handed to the run loops, which end when it is set. The handler
// does nothing else, as little is allowed inside one.
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

// Exit statuses.
constexpr int kCannotStart = 1;  // also: the listing could not read the profile
constexpr int kUsageError = 2;
constexpr int kNotSaved = 3;     // the run went on, but some progress is not on disk
constexpr int kNotRecorded = 4;  // --record: the recording could not be written whole

// Options that only make sense for a game run; "prefs" refuses them.
constexpr const char* kGameGroup = "Game options";

// What parsing fills in. DeclareOptions binds options to these fields by reference, so the object
// must stay in place until parsing is done.
struct CommandLine {
  GameOptions game;
  bool headless = false;
  bool window = false;       // --window: play the script in a window
  std::string script;        // --script: play this scenario and exit with its result
  // -1 means not given. The option's check admits no negative number, so even --monkey 0 is told
  // apart from no --monkey.
  double monkey = -1;        // --monkey: seconds of random play
  std::string record;        // --record: write the session as a scenario script
  std::string prefsProfile;  // --profile written after "prefs"
  CLI::App* prefs = nullptr;
};

std::string Plain(double value) {
  std::ostringstream text;
  text << value;  // six significant digits: "0.0001", not 17 of them
  return text.str();
}

// A finite number in [min, max]; CLI11 alone accepts "nan" and "inf".
CLI::Validator FiniteIn(double min, double max) {
  // The limits as text, used in both the help and the errors: (1e-4, 1.0) gives "0.0001 to 1", (0,
  // infinity) gives "at least 0".
  const std::string range = std::isinf(max) ? "at least " + Plain(min) : Plain(min) + " to " + Plain(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, value);
        // Text such as "1e999" has the form of a number but does not fit a double; without this
        // test the next one would call it not a number.
        if (ec == std::errc::result_out_of_range)
          return "must be " + range + ", not " + text + ", which is beyond the numbers the game can hold";
        // Parsing must use up the whole text: "5s" stops at the "s" and is refused, as is an empty
        // text.
        if (ec != std::errc() || stop != end) return "must be a number, not \"" + text + "\"";
        // Must come before the range test: NaN compares false with both limits and would pass it,
        // and infinity would pass where there is no upper limit.
        if (!std::isfinite(value)) return "must be a finite number, not " + text;
        if (value < min || value > max) return "must be " + range + ", not " + text;
        return {};
      },
      range);
}

// An empty path stands for "not given" further on, so an explicit "" is refused here instead of
// quietly selecting the default.
const CLI::Validator kNonEmpty(
    [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); },
    "PATH");

const CLI::Validator kReadableFolder([](std::string& dir) { return GameSession::ContentDirProblem(dir); },
                                     "DIR");

// Every option of the program, declared here once.
void DeclareOptions(CLI::App& app, CommandLine& line) {
  GameOptions& game = line.game;
  app.add_option("--profile", game.profilePath, "profile database to use instead of the default")
      ->check(kNonEmpty);
  app.add_flag("--headless", line.headless, "run without a window (also when there is no display)")
      ->group(kGameGroup);
  app.add_option("--content", game.contentDir,
                 "content folder (default: STRIKELINE_CONTENT, else the installed one, else the build's own)")
      ->check(kReadableFolder)
      ->group(kGameGroup);
  app.add_option("--seconds", game.seconds, "stop after this many seconds of game-loop time")
      ->check(FiniteIn(0, std::numeric_limits<double>::infinity()))
      ->group(kGameGroup);
  app.add_option("--dt", game.dt, "frame length in seconds (default 1/60)")
      ->check(FiniteIn(1e-4, 1.0))
      ->group(kGameGroup);
  app.add_option("--ads", game.adsFile,
                 "the stand-in ad networks' configuration instead of content/data/ads.json")
      ->check(kNonEmpty)
      ->group(kGameGroup);
  app.add_flag("--debug", game.debug,
               "developers' tools in levels: Esc opens the debug pause menu instead of the pause screen")
      ->group(kGameGroup);
  app.add_option("--seed", game.seed, "random seed (default: from the clock)")->group(kGameGroup);
  app.add_option("--script", line.script,
                 "play this scenario script (tests/scenarios/) and exit with its result")
      ->check(kNonEmpty)
      ->group(kGameGroup);
  // CLI11 enforces needs and excludes while parsing, so the code after it never meets --window
  // without a script or together with --headless.
  app.add_flag("--window", line.window, "with --script: play it in a window, to watch it or take screenshots")
      ->needs("--script")
      ->excludes("--headless")
      ->group(kGameGroup);

  app.add_option("--monkey", line.monkey,
                 "with --headless: random play for this many seconds of game time on a fresh profile")
      ->check(FiniteIn(0, std::numeric_limits<double>::infinity()))
      ->needs("--headless")
      ->excludes("--script")
      ->group(kGameGroup);

  app.add_option("--record", line.record, "write the session as a scenario script, to replay with --script")
      ->check(kNonEmpty)
      ->excludes("--monkey")
      ->group(kGameGroup);

  app.footer(
      "The profile is $XDG_DATA_HOME/strikeline/profile.db (or ~/.local/share/strikeline/profile.db). "
      "The content is read from --content, else STRIKELINE_CONTENT, else the installed folder "
      "../share/games/strikeline beside the program, else the source tree it was built from.\n\n"
      "Exit status: 0 done; 1 the game could not start, or prefs could not read the profile; "
      "2 a bad command line; 3 the run ended but some progress could not be saved.");

  // The app owns the subcommand; this pointer is kept to ask after parsing whether it was used.
  line.prefs =
      app.add_subcommand("prefs", "print the stored profile, one key<TAB>type<TAB>value line per key");
  // Stored apart from the main --profile, so that RunPrefs can tell when both were given.
  line.prefs->add_option("--profile", line.prefsProfile, "profile database to read instead of the default")
      ->check(kNonEmpty);
}

int UsageError(const std::string& what) {
  std::cerr << "strikeline: " << what << "\nRun 'strikeline --help' for the usage.\n";
  return kUsageError;
}

int RunPrefs(const CLI::App& app, const CommandLine& line) {
  // Goes by the group, so a new game option is refused here too as long as it is declared with
  // kGameGroup.
  for (const CLI::Option* option : app.get_options())
    if (option->get_group() == kGameGroup && option->count() > 0)
      return UsageError(option->get_name() + " does not apply to prefs");
  if (!line.game.profilePath.empty() && !line.prefsProfile.empty())
    return UsageError("--profile given twice; give it once, before or after prefs");
  // At most one of the two is set by now. "--profile a.db prefs" and "prefs --profile a.db" both
  // read a.db, and neither given means the default path.
  std::string path = line.prefsProfile.empty() ? line.game.profilePath : line.prefsProfile;
  if (path.empty()) path = engine::PreferenceStore::DefaultPath();
  return ListProfile(path, std::cout);
}

int RunGame(const GameOptions& options, bool window) {
  // Installed before Start, so that an interrupt during a start only sets gStop, which the run
  // loop is then given, instead of killing the process.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  GameSession session(options);
  if (!session.Start()) {
    std::cerr << "strikeline: the game could not start; see the messages above\n";
    return kCannotStart;
  }
  // Declared after the session so that it is destroyed first, as it keeps a reference to the
  // session.
  std::unique_ptr<WindowedRun> desktop;
  if (window) desktop = std::make_unique<WindowedRun>(session);
  // When the window did not open, the same session runs headless, so a missing display is no
  // failure.
  if (desktop && desktop->Open())
    desktop->Run(gStop);
  else
    session.Run(gStop);
  // Known only once the run is over, since Start can succeed and the game still be stopped at its
  // start-up screen. It is tested before the saving, so status 1 wins over 3.
  if (session.engine().platform().cannotStart) {
    std::cerr << "strikeline: the game cannot go past its start-up screen; see the messages above\n";
    return kCannotStart;
  }
  if (session.ProgressSaved()) return 0;
  std::cerr << "strikeline: progress could not be saved this run; see the messages above\n";
  return kNotSaved;
}
// A game or a scripted run, as the command line asks.
int Run(const CommandLine& line) {
  // A script takes precedence, and the window is then opt-in through --window; a plain game tries
  // for one unless --headless is given.
  if (!line.script.empty()) return scenario::RunScenario(line.script, line.game, std::cerr, line.window);
  return RunGame(line.game, !line.headless);
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Strikeline, a single-player first-person shooter", "strikeline"};
  app.set_version_flag("--version", "strikeline " STRIKELINE_VERSION);
  CommandLine line;
  DeclareOptions(app, line);
  // Both help and version requests derive from ParseError, so they must be caught first; otherwise
  // --help would end as a usage error with status 2. Their own exit prints the text and returns 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }
  // The subcommand converts to true when it was on the command line. It comes before any game
  // start, so listing a profile never runs the game.
  if (*line.prefs) return RunPrefs(app, line);
  if (line.monkey >= 0) return scenario::RunMonkey(line.game, line.monkey, std::cout);
  if (line.record.empty()) return Run(line);
  // The default is filled in here so that the target is checked against a real profile path even
  // when --profile was not given.
  const std::string profile =
      line.game.profilePath.empty() ? engine::PreferenceStore::DefaultPath() : line.game.profilePath;
  // Checked before the recorder is made, so a bad target ends with status 2 before any game
  // starts.
  if (const std::string problem = SessionRecorder::TargetProblem(line.record, profile); !problem.empty())
    return UsageError("--record: " + problem);
  // The replay needs the seed, so a recorded run never takes the clock's.
  if (line.game.seed == 0 && line.script.empty()) {
    std::random_device device;
    line.game.seed = std::uniform_int_distribution<std::uint32_t>(1, UINT32_MAX)(device);
  }
  // Made before Run and finished after it, so that it exists for the whole session. Its problem is
  // asked twice: here for a failed opening, and after Finish for a failure during the run.
  SessionRecorder recorder(line.record, line.game.dt);
  if (!recorder.problem().empty()) return UsageError("--record: " + recorder.problem());
  const int status = Run(line);
  // The run's own status is passed on only when the recording is whole; otherwise 4 replaces it,
  // even if the run itself returned 3.
  if (recorder.Finish()) return status;
  std::cerr << "strikeline: --record: the session could not be recorded: " << recorder.problem() << "\n";
  return kNotRecorded;
}
