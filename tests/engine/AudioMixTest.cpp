// The mix a listener hears: 3D sources placed by the listener (distance and
// side), the player's volumes per bus and over all, and the master limiter
// that keeps every sample under its ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/SpatialGain.h"

using engine::AudioBus;
using engine::AudioClip;
using engine::AudioSourceId;
using engine::AudioSystem;
using engine::Limiter;
using engine::ListenerPose;
using engine::Vec3;

namespace {

// The clips and the mixer share this rate, so at normal pitch one clip sample becomes one output
// frame.
constexpr int kRate = 8000;

// With a constant clip, a heard sample is simply the value times the gain, whichever frame is
// read. The default 4000 frames last half a second, far longer than the 16 frames of a default
// Hear.
std::shared_ptr<const AudioClip> Level(float value, int frames = 4000) {
  return std::make_shared<const AudioClip>(
      *AudioClip::Create("level", 1, kRate, std::vector<float>(static_cast<size_t>(frames), value)).clip);
}

struct Ears {
  float left = 0, right = 0;
};

class AudioMixTest : public ::testing::Test {
 protected:
  // With the near distance set to 2 below, a fully 3D source keeps its level up to 2 units away
  // and then drops to 2 / distance.
  AudioSourceId Source(float value, Vec3 at, float blend = 1.0f, AudioBus bus = AudioBus::Effects) {
    const AudioSourceId id = audio.CreateSource();
    engine::AudioSourceSettings& s = *audio.Settings(id);
    s.SetClip(Level(value));
    s.SetSpatialBlend(blend);
    s.SetPosition(at);
    s.SetMinDistance(2.0f);
    s.SetBus(bus);
    audio.Play(id);
    return id;
  }
  // The last of `frames` mixed frames, in each ear.
  Ears Hear(int frames = 16) {
    // Samples are interleaved left, right: 16 frames fill 32 samples and the last frame sits at 30
    // and 31. At least one frame must be asked for, or size() - 2 wraps around.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    audio.Mix(out.data(), frames);
    return {out[out.size() - 2], out.back()};
  }

  AudioSystem audio{kRate};
};

}  // namespace

// --- a 3D source placed by the listener -----------------------------------------

TEST_F(AudioMixTest, AThreeDSourceIsHeardFromItsSideAndFallsOffWithDistance) {
  struct Case {
    const char* where;
    Vec3 at;
    float left, right;  // ear gains for a unit source
  };
  const float sideNear = std::sqrt(2.0f);  // equal-power pan, hard to one side
  // The distance part is 2 / distance: 2 / 4 = 0.5, 2 / 8 = 0.25, and 2 / 20 = 0.1, which the
  // hard-left pan raises to about 0.141.
  const Case cases[] = {
      {"ahead within the near distance", {0, 0, 1.5f}, 1, 1},
      {"ahead at twice the near distance", {0, 0, 4}, 0.5f, 0.5f},
      {"behind at four times it", {0, 0, -8}, 0.25f, 0.25f},
      {"hard right, near", {2, 0, 0}, 0, sideNear},
      {"hard left, ten times as far", {-20, 0, 0}, sideNear * 0.1f, 0},
  };
  audio.SetListener({Vec3{0, 0, 0}, Vec3::Right()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const AudioSourceId id = Source(1.0f, c.at);
    const Ears ears = Hear();
    // The limiter turns both ears down by one shared factor, set by the louder ear. Hard right at
    // 1.414 comes out at the ceiling, while a case whose peak is below the ceiling gets the factor
    // 1.
    EXPECT_NEAR(ears.left, c.left * Limiter::kCeiling / std::max({c.left, c.right, Limiter::kCeiling}),
                1e-3f);
    EXPECT_NEAR(ears.right, c.right * Limiter::kCeiling / std::max({c.left, c.right, Limiter::kCeiling}),
                1e-3f);
    audio.DestroySource(id);
    Hear(kRate);  // the limiter lets go before the next case
  }
}

TEST_F(AudioMixTest, TheListenersTurnMovesASourceAcrossTheField) {
  // At distance 5 the level is 0.25 * 2 / 5 = 0.1 in each ear. After the turn, the pan lifts the
  // right ear to about 0.141, under the ceiling, so the limiter does not blur the comparison.
  Source(0.25f, {0, 0, 5});
  audio.SetListener({Vec3{0, 0, 0}, Vec3::Right()});
  const Ears ahead = Hear();
  EXPECT_NEAR(ahead.left, ahead.right, 1e-6f);
  // Turned a quarter to the left, the source ahead is now on the right.
  audio.SetListener({Vec3{0, 0, 0}, Vec3{0, 0, 1}});
  const Ears turned = Hear();
  EXPECT_NEAR(turned.left, 0.0f, 1e-6f);
  EXPECT_GT(turned.right, ahead.right);
}

TEST_F(AudioMixTest, TwoDSourcesAndEverySourceWithoutAListenerKeepTheirOwnLevel) {
  // If position counted here, distance 50 would cut 0.4 to 0.016, so hearing 0.4 shows that a
  // blend of 0 ignores it.
  const AudioSourceId flat = Source(0.4f, {50, 0, 0}, 0.0f);
  audio.SetListener({Vec3{0, 0, 0}, Vec3::Right()});
  Ears ears = Hear();
  EXPECT_FLOAT_EQ(ears.left, 0.4f);
  EXPECT_FLOAT_EQ(ears.right, 0.4f);
  audio.DestroySource(flat);
  Source(0.4f, {50, 0, 0}, 1.0f);
  audio.ClearListener();
  ears = Hear();
  EXPECT_FLOAT_EQ(ears.left, 0.4f) << "no ears: heard as 2D";
}

TEST_F(AudioMixTest, DistanceFactorIsHeldPastTheFarDistanceAndSafeForAnyInput) {
  using engine::SpatialGain;
  EXPECT_FLOAT_EQ(SpatialGain::Attenuation(0, 2, 100), 1);
  // The distance is held between near and far before dividing: 2 / 50 = 0.04, then 2 / 100 = 0.02
  // for 1000.
  EXPECT_FLOAT_EQ(SpatialGain::Attenuation(50, 2, 100), 0.04f);
  EXPECT_FLOAT_EQ(SpatialGain::Attenuation(1000, 2, 100), 0.02f);
  EXPECT_FLOAT_EQ(SpatialGain::Attenuation(5, 0, 100), 0.002f) << "a zero near distance is taken as 1 cm";
  EXPECT_FLOAT_EQ(SpatialGain::Attenuation(5, 10, 1), 1) << "a far distance under the near one holds at it";
}

// --- the player's volumes ----------------------------------------------------------

TEST_F(AudioMixTest, BusAndMasterVolumesScaleOnlyTheirOwnSources) {
  struct Case {
    float master, music, effects;
  };
  const Case cases[] = {{1, 1, 1}, {1, 0.5f, 1}, {1, 1, 0.25f}, {0.5f, 0.5f, 1}, {0, 1, 1}, {1, 0, 0}};
  const AudioSourceId music = Source(0.2f, {}, 0.0f, AudioBus::Music);
  // No bus is set on this source, so the checks below also rely on Effects being the default bus.
  const AudioSourceId effects = audio.CreateSource();
  audio.Settings(effects)->SetClip(Level(0.3f));
  // The effect alone in the right ear, the music alone in the left.
  audio.Settings(effects)->SetPanStereo(1.0f);
  audio.Settings(music)->SetPanStereo(-1.0f);
  audio.Play(effects);
  // Both voices keep playing through the loop, so volume changes must reach running voices. For
  // {0.5, 0.5, 1} the left ear gets 0.283 * 0.25, about 0.071.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.master << " " << c.music << " " << c.effects);
    audio.SetMasterVolume(c.master);
    audio.SetBusVolume(AudioBus::Music, c.music);
    audio.SetBusVolume(AudioBus::Effects, c.effects);
    const Ears ears = Hear();
    EXPECT_NEAR(ears.left, 0.2f * std::sqrt(2.0f) * c.master * c.music, 1e-5f);
    EXPECT_NEAR(ears.right, 0.3f * std::sqrt(2.0f) * c.master * c.effects, 1e-5f);
  }
}

TEST_F(AudioMixTest, VolumesOutOfRangeAreHeldAndNonFiniteOnesIgnored) {
  audio.SetMasterVolume(3);
  EXPECT_EQ(audio.MasterVolume(), 1);
  audio.SetBusVolume(AudioBus::Music, -1);
  EXPECT_EQ(audio.BusVolume(AudioBus::Music), 0);
  audio.SetBusVolume(AudioBus::Music, std::nanf(""));
  EXPECT_EQ(audio.BusVolume(AudioBus::Music), 0);
}

// --- the master limiter ---------------------------------------------------------------

TEST(LimiterTest, NoSampleOfAnyBurstPassesTheCeilingAndQuietOnesPassUnchanged) {
  struct Case {
    const char* what;
    float level;
  };
  const Case cases[] = {
      {"quiet", 0.3f}, {"just under", 0.89f}, {"full scale", 1.0f}, {"eight shots at once", 6.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Limiter limiter(kRate);
    std::vector<float> stereo(2000);
    // i / 2 is the frame number, so both ears of a frame share a sign and the sign flips with each
    // frame.
    for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = (i / 2 % 2 ? -1.0f : 1.0f) * c.level;
    const std::vector<float> before = stereo;
    limiter.Process(stereo);
    // max_element compares magnitudes but returns the signed sample, hence the outer fabs.
    const float peak = std::fabs(*std::max_element(
        stereo.begin(), stereo.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
    EXPECT_LE(peak, Limiter::kCeiling * (1 + 1e-6f));
    if (c.level < Limiter::kCeiling) {
      EXPECT_EQ(stereo, before);
    }
  }
}

TEST(LimiterTest, TheGainRecoversAfterABurstWithinItsReleaseTime) {
  Limiter limiter(kRate);
  std::vector<float> burst(200, 4.0f);
  limiter.Process(burst);
  EXPECT_NEAR(limiter.Gain(), Limiter::kCeiling / 4.0f, 1e-6f);
  // The factor 2 counts both ears of each frame. At 0.1 the input needs no reduction, so the gain
  // is free to rise.
  std::vector<float> after(static_cast<size_t>(2 * kRate * Limiter::kReleaseSeconds * 5), 0.1f);
  limiter.Process(after);
  EXPECT_GT(limiter.Gain(), 0.99f) << "five release times later the mix is back at full level";
  EXPECT_NEAR(after.back(), 0.1f * limiter.Gain(), 1e-6f);
}
