/*
 * Opens an SDL device fed by queueing, and on each Pump mixes the samples due and queues them;
 * device_ stays 0 after a failed open, which makes Pump and the destructor do nothing.
 */
#include "frontend/AudioDevice.h"

#include <string>

#include "engine/core/Log.h"

namespace frontend {

namespace {
constexpr int kChannels = 2;
}

AudioDevice::AudioDevice(engine::AudioSystem& audio) : audio_(audio) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = audio.SampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // With no allowed changes SDL converts for the hardware itself, so the mix stays float stereo at
  // the engine's rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    engine::Log::Warning(std::string("no sound: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  audio_.SetDeviceAttached(true);
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_ == 0) return;
  audio_.SetDeviceAttached(false);
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Pump(double fixedFrame) {
  if (device_ == 0) return;
  const int frameBytes = static_cast<int>(sizeof(float)) * kChannels;
  const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / frameBytes;
  // At 48000 Hz the target is 2880 sample frames: with 2000 queued, 880 are mixed.
  int wanted = static_cast<int>(kLatency * audio_.SampleRate()) - queued;
  if (fixedFrame > 0) {
    // The fraction carries over: at 44100 Hz a 0.125 s frame owes 5512.5, so 5512 are mixed now
    // and 5513 next time.
    owedSamples_ += fixedFrame * audio_.SampleRate();
    wanted = static_cast<int>(owedSamples_);
    owedSamples_ -= wanted;
    // Frames faster than real time pile sound up: what the speakers are too late for goes.
    if (queued > kFixedBacklog * audio_.SampleRate()) SDL_ClearQueuedAudio(device_);
  }
  if (wanted <= 0) return;
  buffer_.resize(static_cast<size_t>(wanted) * kChannels);
  audio_.Mix(buffer_.data(), wanted);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(wanted * frameBytes));
}

}  // namespace frontend
