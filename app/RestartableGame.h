// A game that a scripted run (a scenario script, the monkey) can quit and
// start again on the same profile, as a player who closes the game and comes
// back: each start is a new session (profile lock, profile, engine) from the
// first scene, in a new window when the run has one.
#pragma once

#include <memory>

#include "app/GameSession.h"
#include "app/WindowedRun.h"

class RestartableGame {
 public:
  // `window`: draw the frames in a window; Start fails when none can open.
  RestartableGame(const GameOptions& options, bool window);
  ~RestartableGame();

  // False, with the reasons in the log, when the game could not start.
  bool Start();
  // Ends this game and starts a new one; null when the new one could not start.
  engine::Engine* Restart();
  // One frame of the options' `dt`, in the window when there is one.
  void Frame();

  // Frames run since the first start, across restarts.
  long long frames() const { return frames_; }
  GameSession& session() { return *session_; }
  // False once any of its sessions, this one or an earlier one, failed to save.
  bool ProgressSaved() const { return !lostProgress_ && (!session_ || session_->ProgressSaved()); }
  const GameOptions& options() const { return options_; }
  bool windowed() const { return window_; }

 private:
  GameOptions options_;
  bool window_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<WindowedRun> desktop_;
  long long frames_ = 0;
  bool lostProgress_ = false;
};
