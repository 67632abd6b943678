// How the game asks the desktop front end to show it: the window mode, its
// size, vertical sync and a frame-rate cap. The game stores the player's
// choice and hands it over through the platform state; the front end applies
// each new request (headless, it is only recorded).
#pragma once

namespace engine {

enum class WindowMode {
  Windowed = 0,    // a window of `size` on the desktop
  Fullscreen = 1,  // the display switched to the mode nearest `size`
  Borderless = 2,  // a window covering the display at the desktop's own mode
};
inline constexpr int kWindowModeCount = 3;

struct ScreenSize {
  int width = 0, height = 0;  // pixels
  bool operator==(const ScreenSize&) const = default;
};

struct DisplayRequest {
  WindowMode mode = WindowMode::Windowed;
  ScreenSize size;       // 0 x 0: the front end's own
  bool vsync = true;     // wait for the display's refresh to show a frame
  int frameRateCap = 0;  // frames per second at most; 0: none
  bool operator==(const DisplayRequest&) const = default;
};

}  // namespace engine
