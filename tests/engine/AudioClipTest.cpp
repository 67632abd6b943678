/*
 * Builds WAV files byte by byte and checks how they are decoded, rejected or read from disk, then
 * checks clips made directly from samples or generated. A WavLayout describes the format:
 * FormatBody turns it into the fmt chunk's body, PutChunk adds chunk headers and Riff wraps the
 * result, so a test can break one field and keep the rest valid. Most tests pass the bytes
 * straight to DecodeWav; only the fixture's tests go through LoadWav and a real file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits with the low byte first, as WAV requires on any host: 0x1234 becomes 34
// 12. Higher bits are dropped.
void PutU16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xff));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}
// The low half goes first, so 0x11223344 becomes 44 33 22 11.
void PutU32(Bytes& out, std::uint32_t v) {
  PutU16(out, v & 0xffff);
  PutU16(out, v >> 16);
}
// Reads exactly four characters, so the id must have that many; "fmt " needs its trailing space.
void PutId(Bytes& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(id[i]));
}
// The size field counts the body alone. A 3-byte body is stored with size 3 but takes 12 bytes:
// id, size, body and one pad byte that keeps the next chunk on an even offset.
void PutChunk(Bytes& out, const char* id, const Bytes& body) {
  PutId(out, id);
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) out.push_back(0);
}

// The defaults describe 16-bit mono integer PCM at 8000 Hz. Tests override fields with designated
// initialisers, which must follow declaration order, so reordering these fields breaks the tests'
// builds.
struct WavLayout {
  int tag = 1;
  int channels = 1;
  std::uint32_t rate = 8000;
  int bits = 16;
  int blockAlign = 0;  // 0: derived from channels and bits
  // When set, the header carries 0xFFFE and the real tag moves into the extension.
  bool extensible = false;
  Bytes data;
};

Bytes FormatBody(const WavLayout& layout) {
  Bytes fmt;
  // 16-bit stereo gives 2 * 16 / 8 = 4 bytes per frame. An explicit value replaces this, which
  // lets a test state a wrong alignment or give zero channels a non-zero one.
  const int align = layout.blockAlign != 0 ? layout.blockAlign : layout.channels * layout.bits / 8;
  PutU16(fmt, layout.extensible ? 0xFFFE : static_cast<std::uint32_t>(layout.tag));
  PutU16(fmt, static_cast<std::uint32_t>(layout.channels));
  PutU32(fmt, layout.rate);
  PutU32(fmt, layout.rate * static_cast<std::uint32_t>(align));
  PutU16(fmt, static_cast<std::uint32_t>(align));
  PutU16(fmt, static_cast<std::uint32_t>(layout.bits));
  if (layout.extensible) {
    // The extension's size: 16 bytes of basic fields, 2 for this number and 22 more make the
    // 40-byte body.
    PutU16(fmt, 22);
    PutU16(fmt, static_cast<std::uint32_t>(layout.bits));
    PutU32(fmt, 0);
    PutU16(fmt, static_cast<std::uint32_t>(layout.tag));  // sub-format GUID begins with the tag
    // 26 bytes are written by now; zeros fill the rest.
    fmt.resize(40, 0);
  }
  return fmt;
}

// The RIFF size leaves out its own 8-byte header but includes the 4 bytes of "WAVE". An empty
// 16-bit file has 32 bytes of chunks, so the field says 36 and the file is 44 bytes long.
Bytes Riff(const Bytes& chunks) {
  Bytes out;
  PutId(out, "RIFF");
  PutU32(out, static_cast<std::uint32_t>(chunks.size() + 4));
  PutId(out, "WAVE");
  out.insert(out.end(), chunks.begin(), chunks.end());
  return out;
}

Bytes BuildWav(const WavLayout& layout) {
  Bytes chunks;
  PutChunk(chunks, "fmt ", FormatBody(layout));
  PutChunk(chunks, "data", layout.data);
  return Riff(chunks);
}

Bytes Pcm16(const std::vector<std::int16_t>& values) {
  Bytes out;
  // The cast keeps the two's complement bits, so -1 is written as FF FF.
  for (std::int16_t v : values) PutU16(out, static_cast<std::uint16_t>(v));
  return out;
}

Bytes Float32(const std::vector<float>& values) {
  Bytes out;
  for (float v : values) {
    std::uint32_t bits = 0;
    // Copying the bytes gives the float's bit pattern without breaking aliasing rules, and PutU32
    // then fixes the byte order.
    std::memcpy(&bits, &v, sizeof bits);
    PutU32(out, bits);
  }
  return out;
}

class AudioClipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so tests of this fixture that run at the same
    // time do not share files.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("strikeline-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& file, const Bytes& bytes) {
    const std::string path = (dir_ / file).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller opens the path. Binary mode prevents newline translation.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path dir_;
};

}  // namespace

TEST_F(AudioClipFileTest, RoundTripsA16BitStereoFile) {
  const std::vector<std::int16_t> values = {0, -32768, 32767, 16384, -1, 1000};
  const std::string path = Write("blip.wav", BuildWav({.channels = 2, .rate = 22050, .data = Pcm16(values)}));

  const AudioClip::LoadResult result = AudioClip::LoadWav(path);

  ASSERT_TRUE(result.Ok()) << result.error;
  const AudioClip& clip = *result.clip;
  EXPECT_EQ(clip.Name(), "blip");
  EXPECT_EQ(clip.Channels(), 2);
  EXPECT_EQ(clip.Frequency(), 22050);
  // Six values in two channels make three frames.
  EXPECT_EQ(clip.Frames(), 3);
  EXPECT_DOUBLE_EQ(clip.Length(), 3.0 / 22050);
  ASSERT_EQ(clip.Samples().size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(clip.Samples()[i], values[i] / 32768.0f) << i;
  // Sample takes a frame and then a channel. Frame 1 holds values 2 and 3, which are 32767 and
  // 16384, and 16384 / 32768 is 0.5.
  EXPECT_FLOAT_EQ(clip.Sample(1, 0), 32767 / 32768.0f);
  EXPECT_FLOAT_EQ(clip.Sample(1, 1), 0.5f);
  EXPECT_FLOAT_EQ(clip.Sample(3, 0), 0.0f) << "past the end reads silence";
}

TEST_F(AudioClipFileTest, MissingFileNamesThePath) {
  const std::string path = (dir_ / "absent.wav").string();
  const AudioClip::LoadResult result = AudioClip::LoadWav(path);
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
}

TEST(AudioClipWav, DecodesEverySupportedLayout) {
  // A reader that ignored the pad byte would look for "fmt " one byte too early and find no valid
  // chunk.
  Bytes withOddChunk;
  PutChunk(withOddChunk, "LIST", Bytes{1, 2, 3});  // odd size: a pad byte follows
  PutChunk(withOddChunk, "fmt ", FormatBody({}));
  PutChunk(withOddChunk, "data", Pcm16({-16384, 16384}));
  struct Case {
    const char* name;
    Bytes bytes;
    int channels;
    std::vector<float> samples;
  };
  // Whole vectors are compared exactly, which works because the integer scales are powers of two.
  // 8-bit samples are centred on 128, so 0 gives -1 and 255 gives 127 / 128. A data chunk of zero
  // bytes is valid and gives a clip with no samples.
  const std::vector<Case> cases = {
      {"8-bit unsigned", BuildWav({.bits = 8, .data = {0, 128, 255}}), 1, {-1.0f, 0.0f, 127 / 128.0f}},
      {"16-bit signed", BuildWav({.data = Pcm16({-32768, 0, 32767})}), 1, {-1.0f, 0.0f, 32767 / 32768.0f}},
      {"32-bit float stereo",
       BuildWav({.tag = 3, .channels = 2, .bits = 32, .data = Float32({0.25f, -1.0f})}),
       2,
       {0.25f, -1.0f}},
      {"extensible 16-bit", BuildWav({.extensible = true, .data = Pcm16({8192})}), 1, {0.25f}},
      {"odd unknown chunk skipped", Riff(withOddChunk), 1, {-0.5f, 0.5f}},
      {"empty data", BuildWav({}), 1, {}},
  };
  for (const Case& c : cases) {
    const AudioClip::LoadResult result = AudioClip::DecodeWav("clip", c.bytes);
    ASSERT_TRUE(result.Ok()) << c.name << ": " << result.error;
    EXPECT_EQ(result.clip->Channels(), c.channels) << c.name;
    EXPECT_EQ(result.clip->Samples(), c.samples) << c.name;
  }
}

TEST(AudioClipWav, NonFiniteFloatSamplesBecomeSilence) {
  // NaN and infinity both turn into 0 rather than a clamped peak, and the sample after them is
  // unchanged.
  const Bytes bytes = BuildWav({.tag = 3, .bits = 32, .data = Float32({NAN, INFINITY, 0.5f})});
  const AudioClip::LoadResult result = AudioClip::DecodeWav("clip", bytes);
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.clip->Samples(), (std::vector<float>{0.0f, 0.0f, 0.5f}));
}

TEST(AudioClipWav, RejectsMalformedInputWithAReason) {
  Bytes noFormat;
  PutChunk(noFormat, "data", Pcm16({1}));
  Bytes noData;
  PutChunk(noData, "fmt ", FormatBody({}));
  Bytes shortFormat;
  // Two bytes short of the 16 that the basic format fields take.
  PutChunk(shortFormat, "fmt ", Bytes(14, 0));
  Bytes hugeChunk = Riff({});
  PutId(hugeChunk, "data");
  // The chunk claims almost 4 GiB but has no body. Its body would start at offset 20, and in
  // 32-bit arithmetic 20 + 0xFFFFFFFF wraps to 19, so a bounds check done that way would pass.
  PutU32(hugeChunk, 0xFFFFFFFFu);
  Bytes truncatedData = BuildWav({.data = Pcm16({1, 2, 3, 4})});
  // The header still promises 8 data bytes, but only 5 remain.
  truncatedData.resize(truncatedData.size() - 3);
  Bytes badMagic = BuildWav({});
  // Byte 8 is the W of "WAVE", after the id and the size.
  badMagic[8] = 'X';
  Bytes extensibleFormat = FormatBody({.extensible = true, .data = {}});
  // 18 bytes keep the basic fields and the extension size but cut off the sub-format tag.
  extensibleFormat.resize(18);
  Bytes shortExtensible;
  PutChunk(shortExtensible, "fmt ", extensibleFormat);
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  // Some entries also fix the order of the checks. The 4-bit entry has a block align of 4 / 8 = 0,
  // yet must be refused for its format. In the partial-frame entry 3 samples are 6 bytes, which is
  // not a multiple of the 4-byte stereo frame.
  const std::vector<Case> cases = {
      {"empty", {}, "too short"},
      {"riff only", Bytes{'R', 'I', 'F', 'F'}, "too short"},
      {"garbage", Bytes(64, 0xAB), "not a RIFF/WAVE"},
      {"wrong form type", badMagic, "not a RIFF/WAVE"},
      {"no fmt chunk", Riff(noFormat), "missing 'fmt '"},
      {"no data chunk", Riff(noData), "missing 'data'"},
      {"fmt too short", Riff(shortFormat), "'fmt ' chunk is too short"},
      {"extensible fmt too short", Riff(shortExtensible), "extensible"},
      {"chunk size past end", hugeChunk, "truncated"},
      {"data cut short", truncatedData, "truncated"},
      {"24-bit", BuildWav({.bits = 24, .data = Bytes(6, 0)}), "unsupported sample format"},
      {"16-bit float", BuildWav({.tag = 3, .data = Pcm16({1})}), "unsupported sample format"},
      {"compressed", BuildWav({.tag = 2, .bits = 4, .data = {}}), "unsupported sample format"},
      {"three channels", BuildWav({.channels = 3, .data = Pcm16({1, 2, 3})}), "channel count 3"},
      {"zero channels", BuildWav({.channels = 0, .blockAlign = 2, .data = {}}), "channel count 0"},
      {"zero sample rate", BuildWav({.rate = 0, .data = Pcm16({1})}), "sample rate 0"},
      {"block align mismatch", BuildWav({.channels = 2, .blockAlign = 2, .data = Pcm16({1, 2})}),
       "block align"},
      {"partial frame", BuildWav({.channels = 2, .data = Pcm16({1, 2, 3})}), "whole number"},
  };
  for (const Case& c : cases) {
    const AudioClip::LoadResult result = AudioClip::DecodeWav("clip", c.bytes);
    EXPECT_FALSE(result.Ok()) << c.name;
    EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
  }
}

// Under AddressSanitizer this also proves no prefix is read past its end.
TEST(AudioClipWav, EveryTruncationOfAValidFileIsRejected) {
  const Bytes full = BuildWav({.channels = 2, .data = Pcm16({1, 2, 3, 4, 5, 6})});
  // The whole file must decode first, or the loop could pass for a reason unrelated to the cut.
  ASSERT_TRUE(AudioClip::DecodeWav("clip", full).Ok());
  for (size_t size = 0; size < full.size(); ++size) {
    // Each prefix gets its own buffer, because a view into the full file would hide a read past
    // the cut.
    const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
    const AudioClip::LoadResult result = AudioClip::DecodeWav("clip", prefix);
    EXPECT_FALSE(result.Ok()) << "accepted a file cut to " << size << " bytes";
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(AudioClipCreate, ValidatesLayout) {
  EXPECT_TRUE(AudioClip::Create("ok", 2, 44100, {0.1f, 0.2f}).Ok());
  EXPECT_NE(AudioClip::Create("c", 3, 44100, {}).error.find("channel count 3"), std::string::npos);
  EXPECT_NE(AudioClip::Create("r", 1, 0, {}).error.find("sample rate 0"), std::string::npos);
  // One sample for two channels is half a frame.
  EXPECT_NE(AudioClip::Create("f", 2, 44100, {0.1f}).error.find("whole number"), std::string::npos);
}

TEST(AudioClipGenerate, SineHasItsLengthPeakAndPitch) {
  const AudioClip tone = AudioClip::Sine("tone", 100.0, 0.5, 8000, 0.8f);
  EXPECT_EQ(tone.Name(), "tone");
  EXPECT_EQ(tone.Channels(), 1);
  // 0.5 s at 8000 Hz.
  EXPECT_EQ(tone.Frames(), 4000);
  EXPECT_DOUBLE_EQ(tone.Length(), 0.5);
  float peak = 0.0f;
  int upwardCrossings = 0;
  for (std::int64_t i = 0; i < tone.Frames(); ++i) {
    // A cycle is 8000 / 100 = 80 samples, so sample 20 falls on the crest and the peak can be
    // checked closely.
    peak = std::max(peak, std::fabs(tone.Sample(i, 0)));
    // Counts a step from below zero to zero or above. If rounding leaves a crossing sample just
    // under zero, the next one is counted instead, still once per cycle.
    if (i > 0 && tone.Sample(i - 1, 0) < 0.0f && tone.Sample(i, 0) >= 0.0f) ++upwardCrossings;
  }
  EXPECT_NEAR(peak, 0.8f, 1e-4f);
  EXPECT_EQ(upwardCrossings, 49) << "50 cycles, the first starting at sample 0";
}

TEST(AudioClipGenerate, BadRequestsGiveSafeClips) {
  const AudioClip silence = AudioClip::Silence("quiet", 0.25, 8000, 2);
  EXPECT_EQ(silence.Channels(), 2);
  EXPECT_EQ(silence.Frames(), 2000);
  // 2000 frames in two channels are 4000 samples.
  EXPECT_EQ(silence.Samples(), std::vector<float>(4000, 0.0f));

  EXPECT_EQ(AudioClip::Sine("neg", 440.0, -1.0).Frames(), 0);
  EXPECT_EQ(AudioClip::Sine("nan", 440.0, NAN).Frames(), 0);
  // Invalid arguments are replaced here, while Create reports them as errors: a rate of 0 becomes
  // the minimum, and 5 channels become 1.
  EXPECT_EQ(AudioClip::Silence("rate", 1.0, 0).Frequency(), AudioClip::kMinFrequency);
  EXPECT_EQ(AudioClip::Silence("odd", 0.1, 8000, 5).Channels(), 1);
  const AudioClip nanTone = AudioClip::Sine("nantone", NAN, 0.01, 8000);
  for (float s : nanTone.Samples()) EXPECT_TRUE(std::isfinite(s));
}
