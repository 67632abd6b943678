// The menu the player controller opens with its own menu input (the game's
// debug pause menu). The menu implements PlayerMenu, installs itself at start
// and disables itself; the player controller enables it, stops the game clock
// and keeps the time scale it had (`menuTime`), and undoes both on the next
// menu input. The menu may also resume by itself from those flags.
#pragma once

#include "kit/player/InstalledComponent.h"

namespace kit {

class PlayerMenu : public InstalledComponent<PlayerMenu> {
 public:
  // Whether the player's menu input opens this menu.
  virtual bool UsesMainMenu() const = 0;

 protected:
  ~PlayerMenu() = default;
};

}  // namespace kit
