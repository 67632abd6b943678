// The game's desktop window: SDL2 with an OpenGL 3.3 core context,
// resizable, high-DPI aware (drawing in the drawable's pixels), vsync when
// the driver offers it, and a borderless fullscreen toggle; the game's window
// mode, size and vsync requests are applied as they come.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/DisplayRequest.h"

namespace frontend {

struct WindowOptions {
  std::string title = "Strikeline";
  int width = 1280;  // window points at start
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;
};

class Window {
 public:
  // True when a display is there to open a window on: DISPLAY or WAYLAND_DISPLAY is
  // set and SDL can start its video system.
  static bool DisplayAvailable();

  // Throws std::runtime_error naming what failed (no display, no OpenGL 3.3).
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* sdl() const { return window_; }
  SDL_GLContext context() const { return context_; }
  void ToggleFullscreen();
  bool Fullscreen() const;
  // The game's request: the mode, the size (a window's, or the display mode
  // nearest it in fullscreen), vertical sync.
  void Apply(const engine::DisplayRequest& request);
  // The sizes to offer on the window's display (ResolutionList).
  std::vector<engine::ScreenSize> DisplaySizes() const;
  void Present() { SDL_GL_SwapWindow(window_); }
  // The drawable in pixels (larger than the window's points on a high-DPI screen).
  void PixelSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
  // The window in points: mouse positions and the widget layout use these.
  void PointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

 private:
  void CoverDisplay(int display, engine::ScreenSize size);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace frontend
