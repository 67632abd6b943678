/*
 * Builds clips of interleaved float samples from WAV data or from generated tones, and reads
 * single samples back. The file loader and the asset loader both pass their bytes through
 * DecodeWav to WavDecoder; the first returns errors as text, the second reports them to the load
 * context and returns null. Create refuses a bad format, while the generators clamp theirs and
 * return a clip without an error path.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/audio/WavDecoder.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/LoadContext.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
  for (float& s : samples_) {
    // NaN and infinity become silence here, so no path that builds a clip from samples lets them
    // through.
    if (!std::isfinite(s)) s = 0.0f;
  }
}

AudioClip::LoadResult AudioClip::Create(std::string name, int channels, int frequency,
                                        std::vector<float> samples) {
  if (channels != 1 && channels != 2) {
    return {std::nullopt, "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)"};
  }
  if (frequency < kMinFrequency || frequency > kMaxFrequency) {
    return {std::nullopt, "sample rate " + std::to_string(frequency) + " Hz is out of range"};
  }
  // Five samples in stereo would leave half a frame. The channel check above has already ruled out
  // a zero divisor.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    return {std::nullopt, "sample count " + std::to_string(samples.size()) + " is not a whole number of " +
                              std::to_string(channels) + "-channel frames"};
  }
  return {AudioClip(std::move(name), channels, frequency, std::move(samples)), {}};
}

AudioClip::LoadResult AudioClip::LoadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {std::nullopt, "cannot open '" + path + "'"};
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return {std::nullopt, "cannot read '" + path + "'"};
  LoadResult result = DecodeWav(std::filesystem::path(path).stem().string(), bytes);
  if (!result.Ok()) result.error = path + ": " + result.error;
  return result;
}

AudioClip::LoadResult AudioClip::DecodeWav(std::string name, std::span<const std::uint8_t> bytes) {
  return WavDecoder::Decode(std::move(name), bytes);
}

std::shared_ptr<const AudioClip> AudioClip::LoadAsset(AssetDatabase& assets, const std::string& path,
                                                      LoadContext& ctx) {
  std::string bytes, error;
  if (!assets.ReadFile(path, bytes, error)) {
    ctx.Error(error);
    return nullptr;
  }
  LoadResult result = DecodeWav(std::filesystem::path(path).stem().string(),
                                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  if (!result.Ok()) {
    ctx.Error(path + ": " + result.error);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(*result.clip));
}

AudioClip AudioClip::Sine(std::string name, double toneHz, double seconds, int frequency, float amplitude) {
  frequency = ClampFrequency(frequency);
  std::vector<float> samples(static_cast<size_t>(GeneratedFrames(seconds, frequency)));
  // The phase advance per sample: 441 Hz at 44100 Hz is a hundredth of a turn. A tone that isn't
  // finite counts as 0 Hz, which gives silence.
  const double step = 2.0 * std::numbers::pi * (std::isfinite(toneHz) ? toneHz : 0.0) / frequency;
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = amplitude * static_cast<float>(std::sin(step * static_cast<double>(i)));
  }
  return AudioClip(std::move(name), 1, frequency, std::move(samples));
}

AudioClip AudioClip::Silence(std::string name, double seconds, int frequency, int channels) {
  frequency = ClampFrequency(frequency);
  channels = channels == 2 ? 2 : 1;
  const auto frames = static_cast<size_t>(GeneratedFrames(seconds, frequency));
  return AudioClip(std::move(name), channels, frequency, std::vector<float>(frames * channels, 0.0f));
}

float AudioClip::Sample(std::int64_t frame, int channel) const {
  // Frames outside the clip read as silence, but a channel out of range is clamped, so a mono clip
  // answers a request for channel 1 with its only channel.
  if (frame < 0 || frame >= Frames()) return 0.0f;
  const int c = std::clamp(channel, 0, channels_ - 1);
  // Channels alternate within a frame: in stereo, frame 10 channel 1 is sample 21.
  return samples_[static_cast<size_t>(frame * channels_ + c)];
}

int AudioClip::ClampFrequency(int frequency) { return std::clamp(frequency, kMinFrequency, kMaxFrequency); }

std::int64_t AudioClip::GeneratedFrames(double seconds, int frequency) {
  // Written as a negation so that NaN also yields no frames.
  if (!(seconds > 0.0)) return 0;
  // The length is capped before multiplying, which bounds the allocation even for an infinite
  // duration; 0.5 s at 44100 Hz gives 22050 frames.
  return std::llround(std::min(seconds, kMaxGeneratedSeconds) * frequency);
}

}  // namespace engine
