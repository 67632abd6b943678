/*
 * Checks for a usable display, then opens an SDL window with an OpenGL context and owns both until
 * destruction. DisplayAvailable starts and stops the video system on its own, so it can be called
 * before a Window exists.
 */
#include "frontend/Window.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace frontend {

namespace {
bool Set(const char* name) {
  // A variable set to an empty string counts as not set.
  const char* value = std::getenv(name);
  return value && *value;
}

std::runtime_error SdlError(const std::string& what) {
  return std::runtime_error(what + ": " + SDL_GetError());
}
}  // namespace

bool Window::DisplayAvailable() {
  if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  // Copied before the video system is shut down; SDL returns null when no driver is running, which
  // becomes an empty name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL falls back to a driver that draws nowhere when the display cannot be
  // reached (a bogus DISPLAY): that is no window, unless asked for by name.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool invisible = driver == "offscreen" || driver == "dummy";
  // A driver that draws nowhere passes only when SDL_VIDEODRIVER names exactly that one.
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
  // SDL reads these attributes when it creates the window and context, so they must be set before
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
  // Adaptive vsync where the driver has it, else plain vsync; off when asked.
  if (!options.vsync || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

Window::~Window() {
  // The context goes before its window, and the video system that both depend on goes last.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// SDL's desktop fullscreen flag includes the plain fullscreen bit, so this nonzero test holds for
// either mode.
bool Window::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace frontend
