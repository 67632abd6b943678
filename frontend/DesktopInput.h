// SDL's keyboard, mouse and game controllers fed to the game. While the
// player is in play (a live, unpaused player with no menu up, no panel that
// takes clicks on the screen and the window focused) the mouse is captured in
// relative mode: its travel turns the view 1:1 (the look sensitivity applies
// in the kit) and its buttons and wheel are keys of the input bindings.
// Otherwise the cursor is free and operates the widgets (UiPointer), and the
// focus keys and the gamepad move and press the widget focus (FocusKeys);
// of the gamepad only Start (the pause key) still reaches the player then.
// Other keys go to the bindings, except while an input field takes typing,
// and while the game waits for a key to bind, when the next key or mouse
// button pressed goes to it alone. F11 and Alt+Enter switch fullscreen;
// losing the focus lets go of every key and pauses play.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Ref.h"
#include "frontend/FocusKeys.h"
#include "frontend/GamepadInput.h"
#include "frontend/UiLayout.h"
#include "frontend/UiPointer.h"
#include "frontend/Window.h"
#include "kit/input/KeyboardMouseInput.h"

namespace frontend {

class DesktopInput {
 public:
  // `layout` is the last frame's widget layout, which events are read against.
  DesktopInput(Window& window, const UiLayout& layout);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  void Handle(const SDL_Event& event);
  // Before the engine's tick: the cursor mode and the controllers' state.
  void BeginFrame();
  // Captures or frees the cursor as the layout now asks. Also run as soon as a
  // frame's widgets are laid out: a click in the first moment a panel shows
  // must find the cursor free, with SDL reporting where it is.
  void UpdateCapture();

  const UiPointer& pointer() const { return pointer_; }
  const UiFocus& focus() const { return focusKeys_.focus(); }
  // Key and mouse-button events read so far: a scripted hand waits on it.
  long long KeysRead() const { return keysRead_; }
  bool QuitRequested() const { return quit_; }
  bool Playing() const;

 private:
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleMouseButton(const SDL_MouseButtonEvent& button);
  void HandleController(const SDL_Event& event);
  void HandleWindow(const SDL_WindowEvent& window);
  void SetKey(const std::string& name, bool down);
  // Mouse positions come in window points, as the layout is made.
  static engine::Vec2 CanvasPoint(int x, int y, const UiLayout& layout);
  kit::KeyboardMouseInput* Keyboard();
  GamepadInput* Gamepad();
  void OpenController(int index);
  GamepadState ReadControllers() const;

  Window& window_;
  const UiLayout& layout_;
  UiPointer pointer_;
  FocusKeys focusKeys_;
  bool quit_ = false;
  long long keysRead_ = 0;
  bool focused_ = true;
  engine::Ref<kit::KeyboardMouseInput> keyboard_;
  engine::Ref<GamepadInput> gamepad_;
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace frontend
