/*
 * Blends a source's own pan and volume with its distance falloff and side, then makes one
 * equal-power pan of the result.
 */
#include "engine/audio/SpatialGain.h"

#include <algorithm>

namespace engine {

float SpatialGain::Attenuation(float distance, float minDistance, float maxDistance) {
  const float near = std::max(minDistance, 0.01f);
  // The upper bound is raised to near because std::clamp needs ordered bounds. With limits 1 and
  // 500, a distance of 5 gives 0.2.
  const float d = std::clamp(distance, near, std::max(maxDistance, near));
  return near / d;
}

StereoGain SpatialGain::For(const AudioSourceSettings& source, const std::optional<ListenerPose>& listener,
                            float volume) {
  // Zero without a listener, so the early return comes before any dereference.
  const float blend = listener ? source.SpatialBlend() : 0.0f;
  if (blend <= 0.0f) return StereoGain::EqualPower(source.PanStereo(), volume);
  const Vec3 offset = source.Position() - listener->position;
  const float distance = offset.Magnitude();
  // At nearly zero distance there is no direction to divide out, so the source sits in the centre.
  const float side = distance > 1e-4f ? Vec3::Dot(offset / distance, listener->right) : 0.0f;
  const float gain =
      Mathf::Lerp(1.0f, Attenuation(distance, source.MinDistance(), source.MaxDistance()), blend);
  const float pan = Mathf::Lerp(source.PanStereo(), side, blend);
  return StereoGain::EqualPower(pan, volume * gain);
}

}  // namespace engine
