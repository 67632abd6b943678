/*
 * Opens an SDL window with its OpenGL context and switches it between windowed, borderless and
 * fullscreen modes. DisplayAvailable starts and stops the video system as a test and needs no
 * Window; the constructor starts it again and the destructor gives it up. Apply carries out a
 * whole request: the mode and size first, then vsync, then a log line with the size that resulted.
 */
#include "frontend/Window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "frontend/ResolutionList.h"

namespace frontend {

namespace {
// A variable set to an empty string counts as not set.
bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

std::runtime_error SdlError(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}

// Adaptive vsync where the driver has it, else plain vsync; off when asked.
void SetSwapInterval(bool vsync) {
  // An interval of -1 asks for adaptive vsync, and a nonzero result means it was refused. With
  // vsync off that call is skipped and 0 is set.
  if (!vsync || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

const char* ModeName(engine::WindowMode mode) {
  switch (mode) {
    case engine::WindowMode::Fullscreen:
      return "fullscreen";
    case engine::WindowMode::Borderless:
      return "borderless";
    case engine::WindowMode::Windowed:
      break;
  }
  return "window";
}
}  // namespace

bool Window::DisplayAvailable() {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Copied before the quit below, after which SDL may have no current driver to name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL falls back to a driver that draws nowhere when the display cannot be
  // reached (a bogus DISPLAY): that is no window, unless asked for by name.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver == "offscreen" || driver == "dummy";
  if (invisible && !(asked && driver == asked)) {
    engine::Log::Warning("the display cannot be reached (SDL offers only its \"" + driver +
                         "\" video driver)");
    return false;
  }
  engine::Log::Info("video driver: " + driver);
  return true;
}

Window::Window(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("cannot start the video system");
  // SDL uses these attributes while creating the window and the context, so they are set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!window_) throw SdlError("cannot open a window");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    SDL_DestroyWindow(window_);
    throw SdlError("cannot create an OpenGL 3.3 core context");
  }
  SDL_GL_MakeCurrent(window_, context_);
  SetSwapInterval(options.vsync);
}

Window::~Window() {
  // The context goes before the window it was made for, and the video system goes last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so testing for a nonzero
// overlap is true in borderless and in real fullscreen alike.
bool Window::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::Apply(const engine::DisplayRequest& request) {
  const engine::ScreenSize size = request.size;
  // SDL returns a negative index on failure; display 0 is used then.
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  SDL_DisplayMode desktop{};
  SDL_GetDesktopDisplayMode(display, &desktop);
  switch (request.mode) {
    case engine::WindowMode::Windowed:
      SDL_SetWindowFullscreen(window_, 0);
      // A width of zero or less asks for no size, and the window keeps its own.
      if (size.width > 0) SDL_SetWindowSize(window_, size.width, size.height);
      break;
    case engine::WindowMode::Borderless:
      CoverDisplay(display, {desktop.w, desktop.h});
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
      break;
    case engine::WindowMode::Fullscreen: {
      // Starting from the desktop mode carries over its pixel format and refresh rate; with no
      // size given, the desktop mode itself is asked for.
      SDL_DisplayMode want = desktop, closest = desktop;
      if (size.width > 0) want.w = size.width, want.h = size.height;
      // SDL returns null when no mode is large enough, as for 5000 x 3000 on a display that ends
      // at 1920 x 1080; the desktop mode is used then.
      if (!SDL_GetClosestDisplayMode(display, &want, &closest)) closest = desktop;
      CoverDisplay(display, {closest.w, closest.h});
      // Chosen before the switch, since SDL_WINDOW_FULLSCREEN takes its resolution from the
      // window's display mode.
      SDL_SetWindowDisplayMode(window_, &closest);
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN);
      break;
    }
  }
  SetSwapInterval(request.vsync);
  int width = 0, height = 0;
  PixelSize(width, height);
  engine::Log::Info(std::string("window: ") + ModeName(request.mode) + ", " + std::to_string(width) + " x " +
                    std::to_string(height) + ", vsync " + (request.vsync ? "on" : "off"));
}

// A window manager makes a fullscreen window cover the display; without one
// (an X server with no desktop, as tests use) SDL only believes it does, so
// the window is given the display's place and size before it goes fullscreen.
void Window::CoverDisplay(int display, engine::ScreenSize size) {
  // SDL keeps a fullscreen window at its display's size, so the window leaves fullscreen first for
  // the size below to take effect.
  SDL_SetWindowFullscreen(window_, 0);
  SDL_Rect bounds{};
  SDL_GetDisplayBounds(display, &bounds);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, size.width, size.height);
}

std::vector<engine::ScreenSize> Window::DisplaySizes() const {
  const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
  std::vector<engine::ScreenSize> modes;
  SDL_DisplayMode mode{};
  // SDL lists a size again for each refresh rate it comes in, so `modes` can hold duplicates. A
  // failed count is negative and the loop does not run.
  for (int i = 0; i < SDL_GetNumDisplayModes(display); ++i)
    if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h});
  engine::ScreenSize desktop;
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0) desktop = {mode.w, mode.h};
  return ResolutionList::Make(modes, desktop);
}

}  // namespace frontend
