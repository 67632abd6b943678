#include "game/play/PauseKey.h"

#include "game/play/GameStateManager.h"

namespace {

// Presses the button as a player's click does; false when it is hidden or switched off.
bool Press(engine::Button* button) {
  if (!button || !button->AcceptsInput()) return false;
  button->Click();
  return true;
}

}  // namespace

// Resume first: while the pause screen shows, the pause button under it may still be usable.
void PauseKey::TogglePause() {
  if (!Press(resumeButton.Get())) Pause();
}

// Only a level in play pauses: once an outcome has stopped it, a pause (and its
// Resume, which starts the clock) would run a finished level on.
void PauseKey::Pause() {
  if (GameStateManager::isGameRunning) Press(pauseButton.Get());
}
