// The speakers: an SDL audio device fed by the engine's mixer from the game
// thread. Each frame it tops the device's queue up to kLatency seconds, so
// the engine's audio clock counts exactly the samples handed to the device
// and runs at most kLatency ahead of what is heard; a shot scheduled on that
// clock lands on its sample. Without a device (none, or it fails to open)
// the engine keeps its own clock, as headless.
//
// Frames of a fixed length (a script played in the window) run as fast as
// the machine allows, not in real time. The audio clock then follows the
// frames, as headless: each frame hands the device exactly its length in
// samples. Were it to follow the device, automatic fire, which keeps its
// rhythm on that clock, would fire at the wall clock's pace while everything
// else keeps the frames', and a script would end one way headless and
// another in the window.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/audio/AudioSystem.h"

namespace frontend {

class AudioDevice {
 public:
  static constexpr double kLatency = 0.06;      // seconds queued ahead
  static constexpr double kFixedBacklog = 0.5;  // fixed frames: seconds queued at most

  explicit AudioDevice(engine::AudioSystem& audio);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool Open() const { return device_ != 0; }
  // Mixes what the device will need before the next frame: with `fixedFrame`
  // above 0, exactly that many seconds of sound, whatever the device has left.
  void Pump(double fixedFrame);

 private:
  engine::AudioSystem& audio_;
  SDL_AudioDeviceID device_ = 0;
  std::vector<float> buffer_;
  double owedSamples_ = 0;  // fixed frames: the share of a sample not yet mixed
};

}  // namespace frontend
