/*
 * Sends clicks, keys and controller buttons into the running desktop game and turns each outcome
 * into text, empty for success. Click and Key note an input counter, send the event, then run the
 * caller's frames until the counter moves or kMostFrames have passed; Pad watches no counter and
 * simply runs a frame after sending. They use DesktopGame::Current() without testing it, so
 * Present() must be true first. Without STRIKELINE_FRONTEND the same functions only report that
 * there is no front end.
 */
#include "app/WindowHand.h"

#ifdef STRIKELINE_FRONTEND
#include <cmath>

#include "frontend/DesktopGame.h"
#include "frontend/DesktopInput.h"
#include "frontend/SystemInput.h"
#include "frontend/UiLayout.h"

namespace {

std::string Where(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// What a click at `point` reaches now, for the report of one that went astray.
std::string WhatIsAt(const frontend::DesktopGame& game, engine::Vec2 point) {
  // Tested before the layout, since during play a click goes to the game even where the layout has
  // a widget.
  if (game.input().Playing()) return "play, which holds the pointer (the click is a shot)";
  const engine::Selectable* there = frontend::UiPointer::WidgetAt(game.layout(), point);
  return there ? there->gameObject()->Path() : "no widget that takes it (a panel covers the spot)";
}

}  // namespace

bool WindowHand::Present() { return frontend::DesktopGame::Current() != nullptr; }

std::string WindowHand::Click(const engine::Selectable& widget, float across,
                              const std::function<void()>& frame) {
  frontend::DesktopGame& game = *frontend::DesktopGame::Current();
  const frontend::UiItem* item = game.layout().Find(*widget.gameObject());
  if (!item) return widget.gameObject()->Path() + " is not on the screen";
  const engine::UiRect& r = item->rect;
  // For a widget from x 100 to 300, `across` 0.25 gives x = 100 + 200 * 0.25 = 150.
  const engine::Vec2 point{r.min.x + r.Width() * across, (r.min.y + r.max.y) / 2};
  const engine::Vec2 pixels = game.layout().ToPixels(point);
  const int x = static_cast<int>(std::lround(pixels.x)), y = static_cast<int>(std::lround(pixels.y));
  // Taken before the click, because the click may change the screen and the report must name what
  // was there when it was sent.
  const std::string before = WhatIsAt(game, point);
  const frontend::UiPointer& pointer = game.input().pointer();
  // Read before sending, so that a release handled in the very first frame still shows as a
  // change.
  const long long releases = pointer.releases();
  game.hand().Click(x, y);
  for (int i = 0; i < kMostFrames && pointer.releases() == releases; ++i) frame();
  if (pointer.releases() == releases)
    return "a click at " + Where(x, y) + " through " + game.hand().Way() + " that reached " + before;
  // Landing is judged by identity: a release on another widget, or on none, counts as a miss.
  if (pointer.landed() != &widget) return "a click at " + Where(x, y) + " on " + before;
  return {};
}

std::string WindowHand::Key(const std::string& key, bool down, const std::function<void()>& frame) {
  frontend::DesktopGame& game = *frontend::DesktopGame::Current();
  const long long read = game.input().KeysRead();
  if (!game.hand().Key(key, down)) return "no key " + key;
  for (int i = 0; i < kMostFrames && game.input().KeysRead() == read; ++i) frame();
  if (game.input().KeysRead() == read)
    return "the key never reached the game through " + std::string(game.hand().Way());
  return {};
}

std::string WindowHand::Pad(kit::GamepadControl button, bool down, const std::function<void()>& frame) {
  frontend::SystemInput& hand = frontend::DesktopGame::Current()->hand();
  if (!hand.PadPlugged()) {
    if (!hand.PlugPad()) return "no virtual game controller (the log says why)";
    frame();  // the game takes the new controller in, as one plugged in while it runs
  }
  if (!hand.Pad(button, down)) return "the controller refused the button";
  frame();
  return {};
}

#else
bool WindowHand::Present() { return false; }

std::string WindowHand::Click(const engine::Selectable&, float, const std::function<void()>&) {
  return "a build without the desktop front end";
}

std::string WindowHand::Key(const std::string&, bool, const std::function<void()>&) {
  return "a build without the desktop front end";
}

std::string WindowHand::Pad(kit::GamepadControl, bool, const std::function<void()>&) {
  return "a build without the desktop front end";
}
#endif
