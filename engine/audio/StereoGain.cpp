#include "engine/audio/StereoGain.h"

#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace engine {

StereoGain StereoGain::EqualPower(float pan, float volume) {
  const float p = std::isfinite(pan) ? Mathf::Clamp(pan, -1.0f, 1.0f) : 0.0f;
  // Exact at the centre, so an unpanned voice passes through bit for bit.
  if (p == 0.0f) return {volume, volume};
  const float angle = (p + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  const float scale = std::numbers::sqrt2_v<float> * volume;
  // cos(pi/2) is not exactly 0 in float; snap so a hard right pan truly silences the left.
  const float left = p >= 1.0f ? 0.0f : std::cos(angle) * scale;
  return {left, std::sin(angle) * scale};
}

}  // namespace engine
