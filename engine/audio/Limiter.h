// The master limiter at the end of the mix: it keeps every output sample at or
// under the ceiling. A frame that would go over pulls the gain down at once
// (so nothing passes the ceiling, not even the first sample of a shot); the
// gain then recovers towards 1 over `kReleaseSeconds`, so a loud burst ducks
// the mix smoothly instead of being clipped. Below the ceiling with the gain
// recovered, samples pass unchanged. Works in place and never allocates.
#pragma once

#include <span>

namespace engine {

class Limiter {
 public:
  // -1 dBFS: the loudest sample the game ever writes.
  static constexpr float kCeiling = 0.891f;
  static constexpr float kReleaseSeconds = 0.25f;

  explicit Limiter(int sampleRate);

  // Interleaved stereo, limited in place.
  void Process(std::span<float> stereo);
  // The gain applied to the last frame, in (0, 1].
  float Gain() const { return gain_; }

 private:
  float release_;  // gain recovered per frame, as a fraction of the way to 1
  float gain_ = 1.0f;
};

}  // namespace engine
