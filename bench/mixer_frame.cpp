// What the mixer costs for one frame of a loud fight (1/60 s of output at
// 48 kHz): music and ambience looping, and soldiers' shots, whizzes, impacts
// and steps started as one-shots from 3D sources round the listener, about
// twelve a second, each playing out. The frame is what a sound device's pull
// asks of it.
//
// Goal: no heap allocation while mixing or starting sounds ("allocs/frame").
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace {

using engine::AudioClip;
using engine::AudioSystem;
using engine::Vec3;

constexpr int kFramesPerTick = 800;  // 48 kHz / 60
constexpr int kSources = 52;         // the arena's soldiers

std::shared_ptr<const AudioClip> Tone(const char* name, double hz, double seconds, int rate) {
  return std::make_shared<const AudioClip>(AudioClip::Sine(name, hz, seconds, rate, 0.5f));
}

void BM_MixerFrame(benchmark::State& state) {
  AudioSystem audio;
  audio.SetDeviceAttached(true);
  audio.SetListener({Vec3{0, 1.6f, 0}, Vec3::Right()});
  const auto shot = Tone("shot", 180, 0.4, 22050);
  const auto whiz = Tone("whiz", 3000, 0.28, 22050);
  for (const char* loop : {"music", "wind"}) {
    const engine::AudioSourceId id = audio.CreateSource();
    audio.Settings(id)->SetClip(Tone(loop, 220, 12, 16000));
    audio.Settings(id)->SetLoop(true);
    audio.Play(id);
  }
  std::vector<engine::AudioSourceId> soldiers;
  for (int i = 0; i < kSources; ++i) {
    const engine::AudioSourceId id = audio.CreateSource();
    audio.Settings(id)->SetSpatialBlend(1);
    audio.Settings(id)->SetPosition(
        {static_cast<float>(i % 13) * 4 - 24, 1.4f, static_cast<float>(i / 13) * 6 + 5});
    soldiers.push_back(id);
  }
  std::vector<float> out(kFramesPerTick * 2);
  int tick = 0;
  // Warm up: the voice list and the playback log reach their working size.
  for (int i = 0; i < 600; ++i, ++tick) {
    audio.PlayOneShot(soldiers[static_cast<size_t>(tick) % soldiers.size()], tick % 5 ? shot : whiz);
    audio.Mix(out.data(), kFramesPerTick);
  }
  {
    bench::AllocationCount count(state);
    for (auto _ : state) {
      if (tick % 5 == 0)
        audio.PlayOneShot(soldiers[static_cast<size_t>(tick / 5) % soldiers.size()], tick % 25 ? shot : whiz);
      audio.Mix(out.data(), kFramesPerTick);
      benchmark::DoNotOptimize(out.data());
      ++tick;
    }
  }
  state.counters["voices"] = static_cast<double>(audio.VoiceCount());
}
BENCHMARK(BM_MixerFrame)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
