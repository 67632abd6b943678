/*
 * Range-checked writes to a source's state, where a rejected value leaves the field as it was.
 */
#include "engine/audio/AudioSourceSettings.h"

#include <cmath>

namespace engine {

namespace {
void SetClamped(float& field, float value, float lo, float hi) {
  if (std::isfinite(value)) field = Mathf::Clamp(value, lo, hi);
}
}  // namespace

void AudioSourceSettings::SetVolume(float volume) { SetClamped(volume_, volume, 0.0f, 1.0f); }
void AudioSourceSettings::SetPitch(float pitch) { SetClamped(pitch_, pitch, 0.0f, kMaxPitch); }
void AudioSourceSettings::SetSpatialBlend(float blend) { SetClamped(spatialBlend_, blend, 0.0f, 1.0f); }
void AudioSourceSettings::SetPanStereo(float pan) { SetClamped(panStereo_, pan, -1.0f, 1.0f); }

void AudioSourceSettings::SetMinDistance(float metres) { SetClamped(minDistance_, metres, 0.01f, 10000.0f); }
void AudioSourceSettings::SetMaxDistance(float metres) {
  // The floor is the minimum distance held at the time of the call: with it at 2, asking for 1
  // stores 2.
  SetClamped(maxDistance_, metres, minDistance_, 10000.0f);
}

void AudioSourceSettings::SetPosition(Vec3 position) {
  // One bad coordinate rejects the whole vector, so the position never mixes old and new parts.
  if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) {
    position_ = position;
  }
}

}  // namespace engine
