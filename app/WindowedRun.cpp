#include "app/WindowedRun.h"

#ifdef STRIKELINE_FRONTEND
#include <stdexcept>

#include "engine/core/Log.h"
#include "frontend/DesktopGame.h"

bool RunInWindow(GameSession& session, const std::atomic<bool>& stop) {
  if (!frontend::Window::DisplayAvailable()) return false;
  frontend::DesktopOptions options;
  const bool limited = session.options().seconds >= 0;
  if (limited) options.fixedDt = session.options().dt;
  try {
    frontend::DesktopGame game(session.engine(), [&session](float dt) { session.Frame(dt); }, options);
    game.Run(stop, limited ? session.options().seconds : -1);
  } catch (const std::runtime_error& e) {
    engine::Log::Warning(std::string("no window (") + e.what() + "); running headless");
    return false;
  }
  return true;
}
#else
bool RunInWindow(GameSession&, const std::atomic<bool>&) { return false; }
#endif
