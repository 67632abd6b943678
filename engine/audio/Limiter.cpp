/*
 * Peak limiter with one gain for both channels, carried over between buffers, so limiting keeps
 * the stereo balance.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void Limiter::Process(std::span<float> stereo) {
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    gain_ += (1.0f - gain_) * release_;
    const float peak = std::max(std::fabs(stereo[i]), std::fabs(stereo[i + 1]));
    // A peak of 1.782 at gain 1 drops the gain to 0.5.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    stereo[i] *= gain_;
    stereo[i + 1] *= gain_;
  }
}

}  // namespace engine
