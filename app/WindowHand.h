// A person's hand on the window of a scripted run with --window: clicks go
// to a widget's place on the screen through the real pointer and keys go
// down and up as real key events (frontend's SystemInput), then the hand waits
// for the game to read them. A click that does not land on the widget (the
// pointer held by play, a panel over it) is reported, as a player meets it.
// Without a window there is no hand, and the steps tap widgets directly.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"
#include "kit/input/InputAction.h"

class WindowHand {
 public:
  static constexpr int kMostFrames = 30;  // frames the game gets to read a click or a key

  // True when a window is open for the hand to work in.
  static bool Present();
  // Clicks the widget at `across` (0 left edge to 1 right edge) of its width,
  // halfway up, running `frame` until the game has read the click. Empty when
  // the click landed on the widget, else what happened instead.
  static std::string Click(const engine::Selectable& widget, float across,
                           const std::function<void()>& frame);
  // Presses or lets go of the named key ("W", "Escape", "Mouse0"), running
  // `frame` until the game has read it. Empty when it has, else why not.
  static std::string Key(const std::string& key, bool down, const std::function<void()>& frame);
  // Presses or lets go of the gamepad button on a virtual game controller, running
  // one `frame` for the game to read it (one more the first time, for the game to
  // take the controller in). Empty when sent, else why not.
  static std::string Pad(kit::GamepadControl button, bool down, const std::function<void()>& frame);
};
