// The speakers: an SDL audio device fed by the engine's mixer from the game
// thread. Each frame it tops the device's queue up to kLatency seconds, so
// the engine's audio clock counts exactly the samples handed to the device
// and runs at most kLatency ahead of what is heard; a shot scheduled on that
// clock lands on its sample. Without a device (none, or it fails to open)
// the engine keeps its own clock, as headless.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/audio/AudioSystem.h"

namespace frontend {

class AudioDevice {
 public:
  static constexpr double kLatency = 0.06;  // seconds queued ahead

  explicit AudioDevice(engine::AudioSystem& audio);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool Open() const { return device_ != 0; }
  // Mixes what the device will need before the next frame.
  void Pump();

 private:
  engine::AudioSystem& audio_;
  SDL_AudioDeviceID device_ = 0;
  std::vector<float> buffer_;
};

}  // namespace frontend
