#include "app/RestartableGame.h"

#include "engine/core/Log.h"

RestartableGame::RestartableGame(const GameOptions& options, bool window)
    : options_(options), window_(window) {}

RestartableGame::~RestartableGame() {
  desktop_.reset();  // the window draws the session's engine: it goes first
  session_.reset();
}

bool RestartableGame::Start() {
  session_ = std::make_unique<GameSession>(options_);
  if (!session_->Start()) return false;
  if (!window_) return true;
  // Scripted runs only record the links the game opens, never start a browser.
  desktop_ = std::make_unique<WindowedRun>(*session_, /*openAddresses=*/false);
  if (desktop_->Open()) return true;
  engine::Log::Error("--window: no window can open");
  return false;
}

engine::Engine* RestartableGame::Restart() {
  desktop_.reset();
  if (session_ && !session_->ProgressSaved()) lostProgress_ = true;
  session_.reset();  // drops the profile's lock before the next game takes it
  engine::Log::Info("restart: the game starts again on the same profile");
  return Start() ? &session_->engine() : nullptr;
}

void RestartableGame::Frame() {
  ++frames_;
  if (desktop_)
    desktop_->Frame(options_.dt);
  else
    session_->Frame();
}
