// One run of the game: takes the profile's lock, opens the profile, starts the
// engine on the first scene of the build order and drives the frame loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ProfileLock.h"
#include "app/SaveFailureNotice.h"
#include "engine/Engine.h"
#include "engine/store/PreferenceStore.h"

struct GameOptions {
  std::string profilePath;  // empty: the default location
  std::string contentDir;   // empty: STRIKELINE_CONTENT, then an installed folder, then the built-in path
  double seconds = -1;      // unscaled seconds to run; negative runs until interrupted
  float dt = 1.0f / 60.0f;  // fixed frame length, seconds
  std::uint32_t seed = 0;   // 0 seeds from the clock
  std::string adsFile;      // the stand-in ad networks' configuration; empty: content/data/ads.json
  bool debug = false;       // the developers' tools in levels (the debug pause menu on Esc)
};

class GameSession;

// Hears every session's starts and frames (the session recorder).
class SessionObserver {
 public:
  virtual void Started(GameSession& session) = 0;
  virtual void FrameRun(GameSession& session, float dt) = 0;
  // The session is about to end, its engine and profile still there.
  virtual void Ending(GameSession& session) = 0;

 protected:
  ~SessionObserver() = default;
};

class GameSession {
 public:
  static constexpr const char* kProfileInUse = "this profile is in use by another Strikeline";

  explicit GameSession(const GameOptions& options);
  ~GameSession();

  // False (with the reasons in the log) when another game holds the profile or
  // the content cannot start the game.
  bool Start();
  // Runs frames of `dt` until `seconds` have passed, the game quits or cannot
  // go past its start-up screen, or `stop` is set.
  // Without a time limit frames are paced to the wall clock.
  void Run(const std::atomic<bool>& stop);
  void Frame() { Frame(options_.dt); }
  // One frame of `dt` seconds (a window's frames follow the wall clock).
  void Frame(float dt);
  // False when some of this run's progress is not on disk; the player has been
  // told in the message dialog (once) when a scene with one was up.
  bool ProgressSaved() const { return store_->CanSave(); }

  engine::Engine& engine() { return *engine_; }
  const GameOptions& options() const { return options_; }
  engine::PreferenceStore& store() { return *store_; }
  const SaveFailureNotice& notice() const { return notice_; }

  // One observer at a time; null for none. It must outlive its installation.
  static void Observe(SessionObserver* observer);

  // The content folder a run reads: `requested` (--content), else STRIKELINE_CONTENT,
  // else the installed content beside `program`, else the build's own folder.
  static std::string ContentDir(const std::string& requested,
                                const std::filesystem::path& program = ProgramPath());
  // Where an install puts the content relative to the program
  // (bin/../share/games/strikeline); empty when no folder is there.
  static std::string InstalledContentDir(const std::filesystem::path& program);
  // This program's own file, links resolved; empty when the system does not say.
  static std::filesystem::path ProgramPath();
  // Why `dir` cannot be read as the content folder, naming it; empty when it can.
  static std::string ContentDirProblem(const std::string& dir);

 private:
  GameOptions options_;
  std::unique_ptr<ProfileLock> lock_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
  SaveFailureNotice notice_;
};
