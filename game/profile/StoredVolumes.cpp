/*
 * Keeps volumes within 0 to 1 on both reading and writing, so an edited profile cannot push the
 * mix out of range. Set stores one value, then Apply reads all three back.
 */
#include "game/profile/StoredVolumes.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/PlayerPrefs.h"

namespace {
const char* Key(StoredVolumes::Volume volume) {
  return StoredVolumes::kKeys[static_cast<std::size_t>(volume)];
}
}  // namespace

float StoredVolumes::Get(Volume volume) {
  const float stored = engine::PlayerPrefs::GetFloat(Key(volume), 1.0f);
  // The finite check is needed because clamp would let NaN through; a stored 1.7 reads 1.
  return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
}

void StoredVolumes::Set(Volume volume, float value) {
  if (!std::isfinite(value)) return;
  engine::PlayerPrefs::SetFloat(Key(volume), std::clamp(value, 0.0f, 1.0f));
  Apply();
}

void StoredVolumes::Apply() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return;
  e->audio().SetMasterVolume(Get(Volume::Master));
  e->audio().SetBusVolume(engine::AudioBus::Music, Get(Volume::Music));
  e->audio().SetBusVolume(engine::AudioBus::Effects, Get(Volume::Effects));
}
