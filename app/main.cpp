// strikeline: the game, its headless mode and the profile listing.
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "app/GameSession.h"
#include "app/PrefsListing.h"
#include "app/ScenarioRunner.h"

namespace {
std::atomic<bool> gStop{false};
void OnSignal(int) { gStop = true; }

constexpr int kUsageError = 2;

int RunPrefs(const std::string& profile) {
  std::string path = profile.empty() ? engine::PreferenceStore::DefaultPath() : profile;
  if (!std::filesystem::exists(path)) {
    // Listing must not create a profile as a side effect.
    std::cerr << "strikeline: no profile at " << path << " yet\n";
    return 0;
  }
  auto store = engine::PreferenceStore::Open(path);
  PrintPrefs(*store, std::cout);
  return 0;
}

int RunGame(const GameOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  GameSession session(options);
  if (!session.Start()) {
    std::cerr << "strikeline: the game could not start; see the messages above\n";
    return 1;
  }
  session.Run(gStop);
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Strikeline, a single-player first-person shooter", "strikeline"};
  app.set_version_flag("--version", "strikeline " STRIKELINE_VERSION);
  GameOptions options;
  bool headless = false;
  app.add_flag("--headless", headless, "run without a window (the only mode in this build)");
  app.add_option("--profile", options.profilePath, "profile database to use instead of the default");
  app.add_option("--content", options.contentDir,
                 "content folder (default: STRIKELINE_CONTENT or the built-in one)");
  app.add_option("--seconds", options.seconds, "stop after this many seconds of game-loop time")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--dt", options.dt, "frame length in seconds (default 1/60)")->check(CLI::Range(1e-4, 1.0));
  app.add_option("--seed", options.seed, "random seed (default: from the clock)");
  std::string script;
  app.add_option("--script", script, "play this scenario script (tests/scenarios/) and exit with its result");

  std::string prefsProfile;
  auto* prefs =
      app.add_subcommand("prefs", "print the stored profile, one key<TAB>type<TAB>value line per key");
  prefs->add_option("--profile", prefsProfile, "profile database to read instead of the default");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "strikeline: " << e.what() << "\n\n" << app.help();
    return kUsageError;
  }
  if (*prefs) return RunPrefs(prefsProfile);
  (void)headless;  // no window support is built yet: every run is headless
  if (!script.empty()) return scenario::RunScenario(script, options, std::cerr);
  return RunGame(options);
}
