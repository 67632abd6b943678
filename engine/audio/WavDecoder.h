// Decodes RIFF/WAVE bytes into an AudioClip. Accepts integer PCM at 8 bits
// (unsigned) or 16 bits (signed little-endian) and 32-bit IEEE float, mono or
// stereo, including WAVE_FORMAT_EXTENSIBLE headers wrapping those formats.
// Every read is bounds-checked: malformed or truncated input yields an error
// naming what is wrong, never a read past the buffer. Unknown chunks are skipped.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavDecoder {
 public:
  static AudioClip::LoadResult Decode(std::string name, std::span<const std::uint8_t> bytes);

 private:
  struct Format {
    int tag = 0;
    int channels = 0;
    std::int64_t sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
  };

  explicit WavDecoder(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::string ReadChunks();
  std::string ReadFormat(std::span<const std::uint8_t> body);
  std::string CheckFormat() const;
  std::vector<float> ConvertSamples() const;
  float ConvertSample(const std::uint8_t* p) const;

  std::span<const std::uint8_t> bytes_;
  std::span<const std::uint8_t> data_;
  bool haveFormat_ = false;
  bool haveData_ = false;
  Format format_;
};

}  // namespace engine
