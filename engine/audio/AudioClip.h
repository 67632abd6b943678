// A decoded PCM clip held in memory: interleaved float samples in [-1, 1],
// mono or stereo, at the clip's own sample rate. Clips are immutable once
// built and shared between sources (std::shared_ptr<const AudioClip>), so a
// voice keeps its clip alive for as long as it sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AssetDatabase;
class LoadContext;

class AudioClip {
 public:
  struct LoadResult;

  // Sample rates outside [kMinFrequency, kMaxFrequency] are refused; generators clamp into it.
  static constexpr int kMinFrequency = 1;
  static constexpr int kMaxFrequency = 768000;
  // Generators never build clips longer than this, whatever they are asked for.
  static constexpr double kMaxGeneratedSeconds = 60.0;

  // Builds a clip from interleaved samples. Fails (with a reason) on a channel count other
  // than 1 or 2, a sample rate out of range, or a sample count that is not whole frames.
  // Non-finite samples become 0.
  static LoadResult Create(std::string name, int channels, int frequency, std::vector<float> samples);
  // Reads a RIFF/WAVE file: 8- or 16-bit integer PCM or 32-bit float, mono or stereo.
  // The clip is named after the file without its extension.
  static LoadResult LoadWav(const std::string& path);
  // The same decoder over bytes already in memory.
  static LoadResult DecodeWav(std::string name, std::span<const std::uint8_t> bytes);
  // A WAV file by content path (see AssetDatabase), for clip fields in content files.
  // Null, with the reason in `ctx`, when the path is refused or the file does not decode.
  static std::shared_ptr<const AudioClip> LoadAsset(AssetDatabase& assets, const std::string& path,
                                                    LoadContext& ctx);

  // A mono sine tone of toneHz at the given peak amplitude, starting at phase 0.
  // Negative or non-finite durations give an empty clip.
  static AudioClip Sine(std::string name, double toneHz, double seconds, int frequency = 48000,
                        float amplitude = 1.0f);
  static AudioClip Silence(std::string name, double seconds, int frequency = 48000, int channels = 1);

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  // Sample rate in Hz.
  int Frequency() const { return frequency_; }
  // Samples per channel.
  std::int64_t Frames() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  // Seconds at pitch 1.
  double Length() const { return static_cast<double>(Frames()) / frequency_; }
  // Interleaved: frame f, channel c is at f * Channels() + c.
  const std::vector<float>& Samples() const { return samples_; }
  // Out-of-range frames read as silence; a channel past the clip's last reads the last one.
  float Sample(std::int64_t frame, int channel) const;

 private:
  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);
  static int ClampFrequency(int frequency);
  static std::int64_t GeneratedFrames(double seconds, int frequency);

  std::string name_;
  int channels_ = 1;
  int frequency_ = 48000;
  std::vector<float> samples_;
};

// Either a clip or the reason there is none.
struct AudioClip::LoadResult {
  std::optional<AudioClip> clip;
  std::string error;

  bool Ok() const { return clip.has_value(); }
};

}  // namespace engine
