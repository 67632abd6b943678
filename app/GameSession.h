// One run of the game: opens the profile, starts the engine on the first scene
// of the build order and drives the frame loop.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/store/PreferenceStore.h"

struct GameOptions {
  std::string profilePath;  // empty: the default location
  std::string contentDir;   // empty: STRIKELINE_CONTENT, then the built-in path
  double seconds = -1;      // unscaled seconds to run; negative runs until interrupted
  float dt = 1.0f / 60.0f;  // fixed frame length, seconds
  std::uint32_t seed = 0;   // 0 seeds from the clock
};

class GameSession {
 public:
  explicit GameSession(const GameOptions& options);
  ~GameSession();

  // False (with the reasons in the log) when the content cannot start the game.
  bool Start();
  // Runs frames of `dt` until `seconds` have passed, the game quits or `stop` is set.
  // Without a time limit frames are paced to the wall clock.
  void Run(const std::atomic<bool>& stop);
  void Frame() { engine_->Tick(options_.dt); }

  engine::Engine& engine() { return *engine_; }
  engine::PreferenceStore& store() { return *store_; }

  static std::string ContentDir(const std::string& requested);

 private:
  GameOptions options_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<engine::Engine> engine_;
};
