// The game's own pause screen, which the player controller reaches when its
// menu input opens no player menu (PlayerMenu): the menu input pauses and
// resumes through it, and stopping play from outside (the window lost its
// focus) pauses through it. The game's component implements it and installs
// itself when it wakes.
#pragma once

#include "kit/player/InstalledComponent.h"

namespace kit {

class GamePause : public InstalledComponent<GamePause> {
 public:
  // Pauses play, or resumes it when paused; nothing where play cannot pause.
  virtual void TogglePause() = 0;
  // Pauses play when it runs.
  virtual void Pause() = 0;

 protected:
  ~GamePause() = default;
};

}  // namespace kit
