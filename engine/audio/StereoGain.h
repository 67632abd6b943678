// Per-channel gains for placing a voice in the stereo field.
#pragma once

namespace engine {

struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;

  // Equal-power pan scaled so the centre is unity on both channels: left^2 + right^2
  // stays 2 * volume^2 across the field, so a sweep keeps its loudness, and a hard pan
  // silences the far channel while lifting the near one by 3 dB (the mixer clips at 1).
  // pan in [-1, 1] (clamped; non-finite counts as centre), volume a linear gain.
  static StereoGain EqualPower(float pan, float volume);

  bool Silent() const { return left == 0.0f && right == 0.0f; }
};

}  // namespace engine
