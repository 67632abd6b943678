// The game in a desktop window: each frame takes SDL's events, tops up the
// sound device, runs one game frame (the engine's tick, inside an ImGui frame
// so that immediate-mode GUI calls from OnGUI draw), draws the 3D view and
// the widget trees, minimaps and the immediate-mode GUI, writes requested screenshots and shows the frame.
// The screen size the engine reports follows the window's drawable; the
// game's window mode, size and vsync requests are applied when they change,
// and its frame-rate cap paces Run.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "frontend/Window.h"

namespace frontend {

class AudioDevice;
class DesktopInput;
class GuiPainter;
class MinimapPainter;
class SceneRenderer;
class SystemInput;
class UiLayout;
class UiPainter;

struct DesktopOptions {
  WindowOptions window;
  float fixedDt = 0;  // seconds per game frame; 0 follows the wall clock
  // Addresses the game asks to open go to the desktop's browser; off for
  // scripted runs, whose link presses must not start a browser.
  bool openAddresses = true;
};

// Mean milliseconds per frame spent in the game update, in issuing the
// drawing, and in showing the frame (the buffer swap: a software renderer
// does most of its drawing there, a real display waits for vsync there).
struct FrameTimes {
  long long frames = 0;
  double updateMs = 0;
  double drawMs = 0;
  double presentMs = 0;
};

class DesktopGame {
 public:
  // `frame` runs one game frame of the given seconds (the engine's tick and its
  // bookkeeping). Throws std::runtime_error when the window cannot open.
  DesktopGame(engine::Engine& engine, std::function<void(float)> frame, const DesktopOptions& options);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // The open desktop game, or null.
  static DesktopGame* Current();

  // Frames until the window closes, the game quits, `stop` is set or `seconds` of game
  // frames have run (negative: no limit).
  void Run(const std::atomic<bool>& stop, double seconds = -1);
  // One frame of `dt` seconds, of a caller that hands out frames of a fixed
  // length (a script played in the window) as fast as the machine allows.
  void Frame(float dt) { Step(dt, true); }
  // Puts a key or mouse button down or lets it go, by its bindings name
  // ("G", "Mouse0"), as SDL's event for the next frame: a scripted player at
  // the window's own input. False for a name SDL has no key or button for.
  static bool PushKey(const std::string& name, bool down);
  // A PNG of the window written to `path` once the next frame is drawn, before it is shown.
  void RequestScreenshot(const std::string& path) { screenshots_.push_back(path); }

  FrameTimes Times() const;
  Window& window() { return *window_; }
  // For a scripted hand: the input as the game reads it, the widgets as the
  // last frame laid them out, and the way to send events as a person would.
  const DesktopInput& input() const { return *input_; }
  const UiLayout& layout() const { return *layout_; }
  SystemInput& hand() { return *hand_; }

 private:
  // One frame; `fixedFrames`: the frames are of a fixed length, not the wall clock's.
  void Step(float dt, bool fixedFrames);
  void PollEvents();
  void Draw();
  void OpenNewAddresses();
  void ApplyDisplayRequest();

  engine::Engine& engine_;
  std::function<void(float)> frame_;
  DesktopOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<DesktopInput> input_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiLayout> layout_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<MinimapPainter> minimaps_;
  std::unique_ptr<GuiPainter> gui_;
  std::unique_ptr<SystemInput> hand_;
  std::vector<std::string> screenshots_;
  engine::DisplayRequest displayApplied_;  // the game's last request the window took
  size_t addressesSeen_ = 0;               // of the platform's opened addresses, those already handed on
  FrameTimes totals_;
  DesktopGame* previous_ = nullptr;
};

}  // namespace frontend
