// What must hold of a profile however it was played: cash never negative, the
// campaign's unlocked levels within 1..12 and never fewer than before, every
// owned weapon and character still owned, and the first-run flag set. The
// monkey checks them each time the game starts again.
#pragma once

#include <set>
#include <string>

#include "engine/store/PreferenceStore.h"

class ProfileInvariants {
 public:
  // The broken rules of `store`, against what earlier checks saw; empty when all hold.
  std::string Check(const engine::PreferenceStore& store);

 private:
  int levels_ = 1;
  std::set<std::string> owned_;  // "UnlockGun3", "UnlockCharacter0"...
};
