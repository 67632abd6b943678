// The player's volumes in the profile: master, music and effects, each a
// float from 0 (silent) to 1 (full), 1 while absent. Every change is stored at
// once and heard at once; the start-up scene hands the stored ones to the mix.
#pragma once

#include <array>
#include <cstddef>

class StoredVolumes {
 public:
  enum class Volume { Master, Music, Effects };
  static constexpr std::size_t kCount = 3;
  static constexpr std::array<const char*, kCount> kKeys = {"MasterVolume", "MusicVolume", "EffectsVolume"};

  // The stored value held to 0..1; absent or not a finite number reads 1.
  static float Get(Volume volume);
  // Stores `value` held to 0..1 (a non-finite one is ignored) and applies it.
  static void Set(Volume volume, float value);
  // Hands all three to the current engine's mix.
  static void Apply();
};
