/*
 * Turns WAV bytes into float samples in steps that must run in this order: the chunk walk records
 * the format and where the sample data lies, the format check proves that the two fit together,
 * and only then are samples converted. The first two steps return an error text, empty on success,
 * and the first error ends the decoding. The data is a view into the caller's bytes, so nothing is
 * copied before the conversion.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>

namespace engine {

namespace {
constexpr int kTagPcm = 1;
constexpr int kTagFloat = 3;
constexpr int kTagExtensible = 0xFFFE;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kMinFormatSize = 16;
constexpr size_t kExtensibleFormatSize = 40;
// In an extensible header the sub-format GUID starts here, and its first two bytes hold the plain
// format tag.
constexpr size_t kSubFormatOffset = 24;

// Callers have already checked that the bytes are there.
std::uint32_t U16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
// Little-endian whatever the host: the bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | (static_cast<std::uint32_t>(U16(p + 2)) << 16); }
bool IdIs(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }
std::string IdText(const std::uint8_t* p) {
  std::string id(reinterpret_cast<const char*>(p), 4);
  for (char& c : id) {
    // Bytes from 0x80 up fail the first test where char is signed and the second where it is not.
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return id;
}
}  // namespace

AudioClip::LoadResult WavDecoder::Decode(std::string name, std::span<const std::uint8_t> bytes) {
  WavDecoder decoder(bytes);
  std::string error = decoder.ReadChunks();
  if (error.empty()) error = decoder.CheckFormat();
  if (!error.empty()) return {std::nullopt, error};
  return AudioClip::Create(std::move(name), decoder.format_.channels,
                           static_cast<int>(decoder.format_.sampleRate), decoder.ConvertSamples());
}

std::string WavDecoder::ReadChunks() {
  if (bytes_.size() < kRiffHeaderSize) return "too short for a RIFF header";
  if (!IdIs(bytes_.data(), "RIFF") || !IdIs(bytes_.data() + 8, "WAVE")) return "not a RIFF/WAVE file";
  // The RIFF size field is often wrong in the wild, so chunks are walked against the real size.
  size_t offset = kRiffHeaderSize;
  // The offset never passes the end here, so the unsigned subtraction cannot wrap.
  while (bytes_.size() - offset >= kChunkHeaderSize) {
    const std::uint8_t* header = bytes_.data() + offset;
    const size_t size = U32(header + 4);
    const size_t bodyOffset = offset + kChunkHeaderSize;
    // Compared with what is left rather than added to the offset, so a huge declared size cannot
    // overflow the sum.
    if (size > bytes_.size() - bodyOffset) {
      return "chunk '" + IdText(header) + "' is truncated: declares " + std::to_string(size) + " bytes, " +
             std::to_string(bytes_.size() - bodyOffset) + " present";
    }
    const auto body = bytes_.subspan(bodyOffset, size);
    if (IdIs(header, "fmt ")) {
      std::string error = ReadFormat(body);
      if (!error.empty()) return error;
    } else if (IdIs(header, "data")) {
      data_ = body;
      // A flag of its own, because an empty 'data' chunk is accepted and must be told from a
      // missing one.
      haveData_ = true;
    }
    // Chunks are word-aligned; the pad byte may be missing after the last one.
    offset = bodyOffset + size + (size & 1);
    // With the last pad byte missing the offset is one past the end, and the loop condition would
    // wrap.
    if (offset >= bytes_.size()) break;
  }
  if (!haveFormat_) return "missing 'fmt ' chunk";
  if (!haveData_) return "missing 'data' chunk";
  return {};
}

std::string WavDecoder::ReadFormat(std::span<const std::uint8_t> body) {
  if (body.size() < kMinFormatSize)
    return "'fmt ' chunk is too short (" + std::to_string(body.size()) + " bytes)";
  const std::uint8_t* p = body.data();
  format_.tag = static_cast<int>(U16(p));
  format_.channels = static_cast<int>(U16(p + 2));
  format_.sampleRate = U32(p + 4);
  format_.blockAlign = static_cast<int>(U16(p + 12));
  format_.bitsPerSample = static_cast<int>(U16(p + 14));
  if (format_.tag == kTagExtensible) {
    if (body.size() < kExtensibleFormatSize) return "extensible 'fmt ' chunk is too short";
    format_.tag = static_cast<int>(U16(p + kSubFormatOffset));
  }
  haveFormat_ = true;
  return {};
}

std::string WavDecoder::CheckFormat() const {
  const bool pcm = format_.tag == kTagPcm && (format_.bitsPerSample == 8 || format_.bitsPerSample == 16);
  const bool flt = format_.tag == kTagFloat && format_.bitsPerSample == 32;
  if (!pcm && !flt) {
    return "unsupported sample format (tag " + std::to_string(format_.tag) + ", " +
           std::to_string(format_.bitsPerSample) + " bits)";
  }
  if (format_.channels != 1 && format_.channels != 2) {
    return "unsupported channel count " + std::to_string(format_.channels) + " (mono or stereo only)";
  }
  if (format_.sampleRate < AudioClip::kMinFrequency || format_.sampleRate > AudioClip::kMaxFrequency) {
    return "sample rate " + std::to_string(format_.sampleRate) + " Hz is out of range";
  }
  // One sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
  const int frameBytes = format_.channels * format_.bitsPerSample / 8;
  if (format_.blockAlign != frameBytes) {
    return "block align " + std::to_string(format_.blockAlign) + " does not match " +
           std::to_string(frameBytes) + "-byte frames";
  }
  if (data_.size() % static_cast<size_t>(frameBytes) != 0) {
    return "'data' chunk holds " + std::to_string(data_.size()) + " bytes, not a whole number of " +
           std::to_string(frameBytes) + "-byte frames";
  }
  return {};
}

std::vector<float> WavDecoder::ConvertSamples() const {
  // CheckFormat has left only 8, 16 or 32 bits, so this is 1, 2 or 4 and the division below is
  // never by zero.
  const size_t sampleBytes = static_cast<size_t>(format_.bitsPerSample / 8);
  std::vector<float> samples(data_.size() / sampleBytes);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = ConvertSample(data_.data() + i * sampleBytes);
  return samples;
}

float WavDecoder::ConvertSample(const std::uint8_t* p) const {
  // Unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255 becomes about 0.992.
  if (format_.bitsPerSample == 8) return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
  // The cast to a signed type brings back the sign: FF FF reads as 65535, turns into -1 and gives
  // -1/32768.
  if (format_.bitsPerSample == 16) return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
  float value = 0.0f;
  const std::uint32_t bits = U32(p);
  // Copies the bit pattern unchanged; a cast would convert the integer's value instead.
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace engine
