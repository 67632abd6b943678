// Input made as a person's hand makes it, for scripted runs in the window:
// through the display server (xdotool on X11, when it is installed) so the
// events travel the whole way a real mouse's and keyboard's do, else pushed
// on SDL's event queue. Either way the game reads them in its next frames
// from SDL, as it reads a player's.
#pragma once

#include <string>
#include <vector>

#include "frontend/Window.h"

namespace frontend {

class SystemInput {
 public:
  explicit SystemInput(Window& window);

  // Moves the pointer to (x, y) window points and presses and lets go of its left button there.
  void Click(int x, int y);
  // Presses or lets go of the key or mouse button named as the bindings name it ("W", "Escape", "Mouse0").
  // False when no such key exists.
  bool Key(const std::string& name, bool down);
  // "xdotool" or "SDL's event queue", for messages.
  const char* Way() const { return xdotool_ ? "xdotool" : "SDL's event queue"; }

 private:
  bool Xdotool(const std::vector<std::string>& args) const;
  void Push(SDL_Event event) const;

  Window& window_;
  bool xdotool_ = false;
};

}  // namespace frontend
