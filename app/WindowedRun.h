// The game in a desktop window, when this build has the front end and a
// display is there.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "app/GameSession.h"

// A started session's frames drawn in a window: the game run for a player, or
// a scenario script's frames (--window) so that they can be watched and
// photographed.
class WindowedRun {
 public:
  // Opens the window. Open() is false, with the reason in the log, when none
  // can open (no front end in this build, no display, no OpenGL 3.3).
  // `openAddresses`: links the game opens go to the desktop's browser.
  explicit WindowedRun(GameSession& session, bool openAddresses = true);
  ~WindowedRun();
  WindowedRun(const WindowedRun&) = delete;
  WindowedRun& operator=(const WindowedRun&) = delete;

  bool Open() const;
  // Plays until the window is closed, the game quits or `stop` is set; with a
  // time limit the frames are the session's fixed ones, else the wall clock's.
  void Run(const std::atomic<bool>& stop);
  // One game frame of `dt` seconds, drawn and shown.
  void Frame(float dt);

  // Puts a key down or lets it go through the open window's own input (SDL's
  // events, in the next frame); false, doing nothing, when no window is open.
  static bool PushKey(const std::string& key, bool down);
  // Why no screenshot can be taken now (no window is open); empty when one can.
  static std::string ScreenshotProblem();
  // Writes a PNG of the window to `path` when the next frame is drawn. False,
  // with `problem` saying why, when no window is open.
  static bool RequestScreenshot(const std::string& path, std::string& problem);

 private:
  struct Desktop;
  GameSession& session_;
  std::unique_ptr<Desktop> desktop_;
};
