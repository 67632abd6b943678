// What an output device backend pulls from. A backend opens a stereo float
// stream at SampleRate() and calls Mix from its callback; each call advances
// the dsp clock by frames / SampleRate(), so once a device is attached the
// engine stops driving the clock with AudioSystem::Advance. Implementations
// are not thread-safe: a backend that mixes on its own thread must serialise
// Mix with the game thread's calls.
#pragma once

namespace engine {

class AudioMixer {
 public:
  virtual ~AudioMixer() = default;

  // Output frames per second.
  virtual int SampleRate() const = 0;
  // Writes `frames` interleaved stereo frames (2 * frames floats, left first) to `out`,
  // each sample within the master limiter's ceiling. Null out or frames <= 0 does nothing.
  virtual void Mix(float* out, int frames) = 0;
};

}  // namespace engine
