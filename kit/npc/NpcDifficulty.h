// How hard the enemies are, from the stored "GameDifficulty" (0 easy,
// 1 medium, 2 hard, 3 impossible; absent reads as medium, out-of-range values
// are held to the nearest end). Medium is the soldier as designed: 5 to 10
// damage a hit and the template's spread; easier levels miss more and hurt
// less, harder ones aim tighter and hit harder.
#pragma once

#include "kit/platform/KitProfileKeys.h"

namespace kit {

struct NpcDifficulty {
  static constexpr const char* kPrefKey = profilekeys::kGameDifficulty;
  static constexpr int kMedium = 1;

  int level = kMedium;       // 0..3
  float spreadScale = 1.0f;  // times the attack's aim spread
  float damageScale = 1.0f;  // times the attack's damage per hit

  static NpcDifficulty ForLevel(int level);
  // Read from the preference store now.
  static NpcDifficulty Stored();
};

}  // namespace kit
