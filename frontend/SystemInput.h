// Input made as a person's hand makes it, for scripted runs in the window:
// through the display server (xdotool on X11, when it is installed) so the
// events travel the whole way a real mouse's and keyboard's do, else pushed
// on SDL's event queue; a gamepad's buttons on a virtual game controller that
// SDL attaches like a plugged-in one. Either way the game reads them in its
// next frames from SDL, as it reads a player's.
#pragma once

#include <string>
#include <vector>

#include "frontend/Window.h"
#include "kit/input/InputAction.h"

namespace frontend {

class SystemInput {
 public:
  explicit SystemInput(Window& window);
  ~SystemInput();
  SystemInput(const SystemInput&) = delete;
  SystemInput& operator=(const SystemInput&) = delete;

  // Moves the pointer to (x, y) window points and presses and lets go of its left button there.
  void Click(int x, int y);
  // Presses or lets go of the key or mouse button named as the bindings name it ("W", "Escape", "Mouse0").
  // False when no such key exists.
  bool Key(const std::string& name, bool down);
  // Plugs the virtual game controller in (once); false, with the reason in the
  // log, when SDL cannot make one.
  bool PlugPad();
  bool PadPlugged() const { return pad_ != nullptr; }
  // Presses or lets go of the plugged-in controller's button ("A", "Start",
  // "DpadUp"). False when none is plugged in or the control is no button.
  bool Pad(kit::GamepadControl control, bool down);
  // "xdotool" or "SDL's event queue", for messages.
  const char* Way() const { return xdotool_ ? "xdotool" : "SDL's event queue"; }

 private:
  bool Xdotool(const std::vector<std::string>& args) const;
  void Push(SDL_Event event) const;

  Window& window_;
  bool xdotool_ = false;
  SDL_Joystick* pad_ = nullptr;  // the virtual controller, once plugged in
};

}  // namespace frontend
