/*
 * Turns a difficulty level into the spread and damage factors that NpcAttack multiplies in.
 */
#include "kit/npc/NpcDifficulty.h"

#include <array>

#include "engine/core/Math.h"
#include "engine/store/PlayerPrefs.h"

namespace kit {

namespace {
constexpr std::array<float, 4> kSpread = {1.6f, 1.0f, 0.65f, 0.4f};
constexpr std::array<float, 4> kDamage = {0.6f, 1.0f, 1.3f, 1.6f};
}  // namespace

NpcDifficulty NpcDifficulty::ForLevel(int level) {
  NpcDifficulty d;
  // Keeps the table index in range: level 7 becomes 3, giving spread 0.4 and damage 1.6.
  d.level = engine::Mathf::Clamp(level, 0, static_cast<int>(kSpread.size()) - 1);
  d.spreadScale = kSpread[d.level];
  d.damageScale = kDamage[d.level];
  return d;
}

NpcDifficulty NpcDifficulty::Stored() { return ForLevel(engine::PlayerPrefs::GetInt(kPrefKey, kMedium)); }

}  // namespace kit
