/*
 * Opens a desktop window over a started session and forwards frames, keys and screenshot requests
 * to it. The constructor leaves desktop_ null when no window can be had, and Open() reports just
 * that, so the caller must check it before Run or Frame, which dereference desktop_. The static
 * functions go through DesktopGame::Current() instead and need no WindowedRun object.
 */
#include "app/WindowedRun.h"

#include "engine/core/Log.h"

#ifdef STRIKELINE_FRONTEND
#include <stdexcept>

#include "frontend/DesktopGame.h"

struct WindowedRun::Desktop {
  frontend::DesktopGame game;
};

WindowedRun::WindowedRun(GameSession& session, bool openAddresses) : session_(session) {
  if (!frontend::Window::DisplayAvailable()) {
    engine::Log::Info("no display: running headless");
    return;
  }
  frontend::DesktopOptions options;
  options.openAddresses = openAddresses;
  // A negative time limit means none was set, and the frame length is then left to DesktopOptions'
  // default.
  if (session.options().seconds >= 0) options.fixedDt = session.options().dt;
  try {
    // The callback holds the session by reference, so the session must outlive this object. If
    // construction throws, reset is never reached and desktop_ stays null.
    desktop_.reset(new Desktop{frontend::DesktopGame(
        session.engine(), [&session](float dt) { session.Frame(dt); }, options)});
  } catch (const std::runtime_error& e) {
    engine::Log::Warning(std::string("no window (") + e.what() + "); running headless");
  }
}

void WindowedRun::Run(const std::atomic<bool>& stop) { desktop_->game.Run(stop, session_.options().seconds); }

void WindowedRun::Frame(float dt) { desktop_->game.Frame(dt); }

bool WindowedRun::PushKey(const std::string& key, bool down) {
  return frontend::DesktopGame::Current() && frontend::DesktopGame::PushKey(key, down);
}

std::string WindowedRun::ScreenshotProblem() {
  return frontend::DesktopGame::Current() ? "" : "a run without a window (play the script with --window)";
}

bool WindowedRun::RequestScreenshot(const std::string& path, std::string& problem) {
  problem = ScreenshotProblem();
  if (!problem.empty()) return false;
  frontend::DesktopGame::Current()->RequestScreenshot(path);
  return true;
}
#else
struct WindowedRun::Desktop {};

WindowedRun::WindowedRun(GameSession& session, bool) : session_(session) {
  engine::Log::Info("this build has no desktop front end: running headless");
}

void WindowedRun::Run(const std::atomic<bool>&) {}

void WindowedRun::Frame(float) {}

bool WindowedRun::PushKey(const std::string&, bool) { return false; }

std::string WindowedRun::ScreenshotProblem() { return "a build without the desktop front end"; }

bool WindowedRun::RequestScreenshot(const std::string&, std::string& problem) {
  problem = ScreenshotProblem();
  return false;
}
#endif

// Defined here because unique_ptr needs the complete Desktop type to delete it.
WindowedRun::~WindowedRun() = default;

bool WindowedRun::Open() const { return desktop_ != nullptr; }
