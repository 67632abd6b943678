/*
 * Drives AudioSystem through its public calls and checks its clock, voices, playback log and mixed
 * samples. A source gets a clip and settings, a play request starts a voice and adds a log record,
 * and the clock then moves the voice along. The clock can be moved in two ways: Advance steps it
 * by seconds without producing samples, while Mix writes stereo frames and steps it by frames /
 * rate. Tests about timing mostly use silent clips and Advance, and those about sound use known
 * samples and Mix. The pan law is also checked directly, without an AudioSystem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/StereoGain.h"

using engine::AudioClip;
using engine::AudioSourceId;
using engine::AudioSystem;
using engine::PlaybackKind;
using engine::PlaybackRecord;
using engine::StereoGain;

namespace {

constexpr int kRate = 8000;
using ClipPtr = std::shared_ptr<const AudioClip>;

// Samples of a multi-channel clip are interleaved. The clip in the result of Create is
// dereferenced unchecked, so the arguments must describe a valid clip.
ClipPtr Samples(const char* name, std::vector<float> samples, int channels = 1, int frequency = kRate) {
  return std::make_shared<const AudioClip>(
      *AudioClip::Create(name, channels, frequency, std::move(samples)).clip);
}
// Silent clips serve the tests where just the length and the playback position matter.
ClipPtr Seconds(const char* name, double seconds, int frequency = kRate) {
  return std::make_shared<const AudioClip>(AudioClip::Silence(name, seconds, frequency));
}

// GoogleTest builds a new fixture for each test, so each one starts with its own system, no
// sources and the clock at 0.
class AudioSystemTest : public ::testing::Test {
 protected:
  // The source is set up but not started, which lets a test change its settings before the first
  // play request.
  AudioSourceId SourceWith(ClipPtr clip) {
    const AudioSourceId id = audio.CreateSource();
    audio.Settings(id)->SetClip(std::move(clip));
    return id;
  }
  // Interleaved stereo output of the next `frames` frames.
  std::vector<float> Mix(int frames) {
    // The fill of 7 makes a frame that the mixer leaves unwritten stand out, where a zero fill
    // would pass for silence.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 7.0f);
    audio.Mix(out.data(), frames);
    return out;
  }
  // Channel 0 is left and 1 is right; starting at that index and stepping by 2 picks one ear out
  // of the interleaved buffer.
  static std::vector<float> Channel(const std::vector<float>& stereo, int channel) {
    std::vector<float> out;
    for (size_t i = static_cast<size_t>(channel); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
  }

  AudioSystem audio{kRate};
};

}  // namespace

// --- clock and voices -------------------------------------------------------

TEST_F(AudioSystemTest, ScheduledPlaybackStartsAtItsTimeNotBefore) {
  const AudioSourceId id = SourceWith(Seconds("music", 2.0));
  audio.Advance(0.25);
  // The time is a point on the system clock, not a delay. From 0.25 the first step reaches 0.75,
  // still before the start, and the second reaches 1.25, which is 0.25 s into the clip.
  audio.PlayScheduled(id, 1.0);

  audio.Advance(0.5);
  EXPECT_TRUE(audio.IsPlaying(id)) << "a scheduled source reports playing";
  EXPECT_DOUBLE_EQ(audio.PlaybackTime(id), 0.0);
  audio.Advance(0.5);
  EXPECT_NEAR(audio.PlaybackTime(id), 0.25, 1e-9);
}

TEST_F(AudioSystemTest, ScheduledTimeInThePastStartsAtTheNextAdvance) {
  const AudioSourceId id = SourceWith(Seconds("music", 2.0));
  audio.Advance(2.0);
  // The clock is already at 2.0. The voice starts late but from the beginning of the clip; the
  // missed second is not skipped.
  audio.PlayScheduled(id, 1.0);
  EXPECT_DOUBLE_EQ(audio.PlaybackTime(id), 0.0);
  audio.Advance(0.1);
  EXPECT_NEAR(audio.PlaybackTime(id), 0.1, 1e-9);
}

TEST_F(AudioSystemTest, FrozenClockMovesNothingUntilThawed) {
  const AudioSourceId played = SourceWith(Seconds("a", 1.0));
  const AudioSourceId scheduled = SourceWith(Seconds("b", 1.0));
  audio.SetFrozen(true);
  audio.Play(played);
  audio.PlayScheduled(scheduled, 0.5);
  for (int i = 0; i < 3; ++i) audio.Advance(1.0);
  // The clips are silent anyway, so the check on this buffer shows that a frozen Mix still
  // overwrites the fill with zeros. The clock check shows that these 64 frames do not count as
  // time.
  const std::vector<float> out = Mix(64);

  EXPECT_DOUBLE_EQ(audio.DspTime(), 0.0);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
  EXPECT_TRUE(audio.IsPlaying(played));
  EXPECT_TRUE(audio.IsPlaying(scheduled));
  EXPECT_DOUBLE_EQ(audio.PlaybackTime(played), 0.0);
  EXPECT_EQ(audio.Playbacks().size(), 2u) << "requests are logged even while frozen";

  audio.SetFrozen(false);
  // The clock resumes from 0, not from the 3 s requested while frozen, so at 0.25 the start
  // scheduled for 0.5 is still ahead.
  audio.Advance(0.25);
  EXPECT_NEAR(audio.PlaybackTime(played), 0.25, 1e-9);
  EXPECT_DOUBLE_EQ(audio.PlaybackTime(scheduled), 0.0);
}

TEST_F(AudioSystemTest, OneShotsDoNotCutTheMainVoiceButStopEndsAll) {
  const AudioSourceId id = SourceWith(Seconds("loop", 1.0));
  audio.Play(id);
  audio.PlayOneShot(id, Seconds("shot", 0.5));
  audio.PlayOneShot(id, Seconds("shell", 0.5));
  audio.Advance(0.2);
  EXPECT_TRUE(audio.IsPlaying(id));
  // One main voice plus two one-shots. The 0.2 s step is shorter than each clip, so none of them
  // has ended by itself.
  EXPECT_EQ(audio.VoiceCount(), 3u);

  audio.Play(id);
  EXPECT_DOUBLE_EQ(audio.PlaybackTime(id), 0.0) << "Play restarts the main voice";
  EXPECT_EQ(audio.VoiceCount(), 3u) << "and leaves the one-shots alone";

  audio.Stop(id);
  EXPECT_FALSE(audio.IsPlaying(id));
  EXPECT_EQ(audio.VoiceCount(), 0u);

  // The start lies far ahead of the clock, so this voice is still waiting when Stop removes it.
  audio.PlayScheduled(id, 10.0);
  audio.Stop(id);
  EXPECT_FALSE(audio.IsPlaying(id)) << "Stop cancels a scheduled start";
}

TEST_F(AudioSystemTest, PlayingLastsClipLengthOverPitch) {
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    const AudioSourceId id = SourceWith(Seconds("clip", 1.0));
    audio.Settings(id)->SetPitch(pitch);
    audio.Play(id);
    // Pitch 2 ends the 1 s clip after 0.5 s and pitch 0.5 after 2 s. The two steps land 0.01 s
    // before and 0.01 s after that end.
    audio.Advance(1.0 / pitch - 0.01);
    EXPECT_TRUE(audio.IsPlaying(id)) << "pitch " << pitch;
    audio.Advance(0.02);
    EXPECT_FALSE(audio.IsPlaying(id)) << "pitch " << pitch;
  }
}

TEST_F(AudioSystemTest, LoopKeepsPlayingAndWrapsUntilLoopIsCleared) {
  const AudioSourceId id = SourceWith(Seconds("engine", 1.0));
  audio.Settings(id)->SetLoop(true);
  audio.Play(id);
  // Ten steps of 0.35 make 3.5 s, so the voice has wrapped three times and stands at 0.5.
  for (int i = 0; i < 10; ++i) audio.Advance(0.35);
  EXPECT_TRUE(audio.IsPlaying(id));
  EXPECT_NEAR(audio.PlaybackTime(id), 0.5, 1e-9);

  // The loop flag is read while the voice runs, not fixed at Play. From 0.5 a step of 0.6 passes
  // the end at 1.0, and this time there is no wrap.
  audio.Settings(id)->SetLoop(false);
  audio.Advance(0.6);
  EXPECT_FALSE(audio.IsPlaying(id)) << "the current pass ends the voice";
}

TEST_F(AudioSystemTest, PlaybackLogHoldsEffectiveVolumePitchAndTimes) {
  const AudioSourceId id = SourceWith(Seconds("rifle", 1.0));
  audio.Settings(id)->SetVolume(0.8f);
  audio.Settings(id)->SetPitch(1.5f);
  audio.Advance(0.5);
  audio.Play(id);
  // The last argument scales the source volume, so the log holds 0.8 * 0.5 = 0.4 for this shot.
  audio.PlayOneShot(id, Seconds("casing", 0.1), 0.5f);
  audio.PlayScheduled(id, 2.0);

  const auto& log = audio.Playbacks();
  ASSERT_EQ(log.size(), 3u);
  const PlaybackRecord& play = log[0];
  EXPECT_EQ(play.clip, "rifle");
  EXPECT_EQ(play.source, id);
  EXPECT_EQ(play.kind, PlaybackKind::Play);
  EXPECT_FLOAT_EQ(play.volume, 0.8f);
  EXPECT_FLOAT_EQ(play.pitch, 1.5f);
  // A plain Play has no start time of its own, so its scheduled time is the clock at the request.
  // Only for the scheduled record below do the two times differ.
  EXPECT_DOUBLE_EQ(play.scheduledTime, 0.5);
  EXPECT_DOUBLE_EQ(play.requestTime, 0.5);
  EXPECT_EQ(log[1].clip, "casing");
  EXPECT_EQ(log[1].kind, PlaybackKind::OneShot);
  EXPECT_FLOAT_EQ(log[1].volume, 0.4f);
  EXPECT_EQ(log[2].kind, PlaybackKind::Scheduled);
  EXPECT_DOUBLE_EQ(log[2].scheduledTime, 2.0);
  EXPECT_DOUBLE_EQ(log[2].requestTime, 0.5);

  audio.ClearPlaybacks();
  EXPECT_TRUE(audio.Playbacks().empty());
}

TEST_F(AudioSystemTest, RequestsWithoutAClipDoNothing) {
  const AudioSourceId id = audio.CreateSource();
  audio.Play(id);
  audio.PlayScheduled(id, 0.0);
  // The source has no clip either, so there is nothing to fall back on. A refused request leaves
  // neither a voice nor a log record.
  audio.PlayOneShot(id, nullptr);
  EXPECT_FALSE(audio.IsPlaying(id));
  EXPECT_EQ(audio.VoiceCount(), 0u);
  EXPECT_TRUE(audio.Playbacks().empty());
}

TEST_F(AudioSystemTest, DestroyedSourceStopsItsVoicesAndItsIdGoesStale) {
  const AudioSourceId gone = SourceWith(Seconds("a", 1.0));
  const AudioSourceId kept = SourceWith(Seconds("b", 1.0));
  audio.Play(gone);
  audio.PlayOneShot(gone, Seconds("c", 1.0));
  audio.Play(kept);
  audio.DestroySource(gone);
  // Emptying the log here lets the later check prove that requests with the stale id are not
  // recorded.
  audio.ClearPlaybacks();

  EXPECT_EQ(audio.VoiceCount(), 1u);
  EXPECT_TRUE(audio.IsPlaying(kept));
  // Settings returns null once the source is gone, so a caller holding an id that may be stale
  // must test the pointer before using it.
  EXPECT_EQ(audio.Settings(gone), nullptr);
  audio.Play(gone);
  audio.PlayOneShot(gone, Seconds("d", 1.0));
  audio.PlayScheduled(gone, 1.0);
  audio.Stop(gone);
  audio.DestroySource(gone);
  EXPECT_FALSE(audio.IsPlaying(gone));
  EXPECT_TRUE(audio.Playbacks().empty());
  EXPECT_NE(audio.CreateSource(), gone) << "ids are not reused";
}

TEST_F(AudioSystemTest, BadInputIsClampedOrIgnored) {
  const AudioSourceId id = audio.CreateSource();
  engine::AudioSourceSettings& s = *audio.Settings(id);
  s.SetVolume(2.0f);
  s.SetPitch(9.0f);
  s.SetPanStereo(-4.0f);
  s.SetSpatialBlend(1.5f);
  EXPECT_EQ(s.Volume(), 1.0f);
  EXPECT_EQ(s.Pitch(), engine::AudioSourceSettings::kMaxPitch);
  EXPECT_EQ(s.PanStereo(), -1.0f);
  EXPECT_EQ(s.SpatialBlend(), 1.0f);
  // Finite values out of range are clamped, but non-finite ones leave the old value in place:
  // minus infinity keeps the maximum pitch instead of becoming the lowest. One bad component
  // rejects the whole position.
  s.SetVolume(NAN);
  s.SetPitch(-INFINITY);
  s.SetPosition({NAN, 0, 0});
  EXPECT_EQ(s.Volume(), 1.0f);
  EXPECT_EQ(s.Pitch(), engine::AudioSourceSettings::kMaxPitch);
  EXPECT_EQ(s.Position(), engine::Vec3::Zero());

  for (double dt : {-1.0, double(NAN), double(INFINITY)}) audio.Advance(dt);
  // A null buffer or a negative frame count must not move the clock either; 16 counted frames
  // would show up as 0.002 s below.
  audio.Mix(nullptr, 16);
  std::vector<float> out(8);
  audio.Mix(out.data(), -4);
  EXPECT_DOUBLE_EQ(audio.DspTime(), 0.0);
}

TEST_F(AudioSystemTest, LongSessionsStayBounded) {
  const AudioSourceId id = SourceWith(Seconds("main", 10.0));
  audio.Play(id);
  const ClipPtr shot = Seconds("shot", 10.0);
  // Exceeding the larger of the two limits by 10 overflows both the voice pool and the log. Time
  // stands still during the loop, so voices leave by eviction, not by reaching their end.
  const size_t requests = std::max(AudioSystem::kMaxVoices, AudioSystem::kPlaybackLogSize) + 10;
  for (size_t i = 0; i < requests; ++i) audio.PlayOneShot(id, shot);

  EXPECT_EQ(audio.VoiceCount(), AudioSystem::kMaxVoices);
  EXPECT_TRUE(audio.IsPlaying(id)) << "the oldest one-shots make room, not the main voice";
  EXPECT_EQ(audio.Playbacks().size(), AudioSystem::kPlaybackLogSize);
  EXPECT_EQ(audio.Playbacks().back().kind, PlaybackKind::OneShot);
}

TEST_F(AudioSystemTest, AFullPlaybackLogDropsTheOldestAndKeepsTheOrder) {
  const AudioSourceId id = SourceWith(Seconds("main", 10.0));
  const size_t extra = 5;
  // Each request carries its index as the start time, which makes the records distinguishable.
  // With 5 too many, records 0 to 4 are dropped and the log runs from 5 to its size + 4.
  for (size_t i = 0; i < AudioSystem::kPlaybackLogSize + extra; ++i) audio.PlayScheduled(id, double(i));
  const auto& log = audio.Playbacks();
  ASSERT_EQ(log.size(), AudioSystem::kPlaybackLogSize);
  EXPECT_DOUBLE_EQ(log.front().scheduledTime, double(extra));
  EXPECT_DOUBLE_EQ(log.back().scheduledTime, double(AudioSystem::kPlaybackLogSize + extra - 1));
  // One less than the first expected time, so the loop can test the first record like the others.
  double previous = double(extra) - 1;
  for (const PlaybackRecord& record : log) {
    ASSERT_DOUBLE_EQ(record.scheduledTime, previous + 1) << "oldest first";
    previous = record.scheduledTime;
  }
  audio.ClearPlaybacks();
  audio.PlayScheduled(id, 1.5);
  // The reference taken before the clear is still used here, so Playbacks must keep returning the
  // same container. The log must also fill correctly again after having overflowed.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_DOUBLE_EQ(log.front().scheduledTime, 1.5);
}

// --- mixing -----------------------------------------------------------------

TEST_F(AudioSystemTest, ToneAtHalfVolumeMixesToHalfAmplitude) {
  const ClipPtr tone = std::make_shared<const AudioClip>(AudioClip::Sine("tone", 440.0, 0.1, kRate));
  const AudioSourceId id = SourceWith(tone);
  audio.Settings(id)->SetVolume(0.5f);
  audio.Play(id);
  // The tone lasts 800 frames, so these 400 stay inside it. At normal pitch and centre pan, frame
  // i is sample i times the volume, the same in both ears.
  const std::vector<float> out = Mix(400);

  for (int channel : {0, 1}) {
    const std::vector<float> mixed = Channel(out, channel);
    for (size_t i = 0; i < mixed.size(); ++i) {
      ASSERT_NEAR(mixed[i], 0.5f * tone->Sample(static_cast<std::int64_t>(i), 0), 1e-6f) << "frame " << i;
    }
    EXPECT_NEAR(*std::max_element(mixed.begin(), mixed.end()), 0.5f, 0.01f);
  }
  EXPECT_DOUBLE_EQ(audio.DspTime(), 400.0 / kRate);
}

TEST_F(AudioSystemTest, HardLeftPanSilencesTheRightChannel) {
  const AudioSourceId id =
      SourceWith(std::make_shared<const AudioClip>(AudioClip::Sine("tone", 440.0, 0.1, kRate, 0.5f)));
  audio.Settings(id)->SetPanStereo(-1.0f);
  audio.Play(id);
  const std::vector<float> out = Mix(200);
  const std::vector<float> left = Channel(out, 0);
  const std::vector<float> right = Channel(out, 1);
  EXPECT_TRUE(std::all_of(right.begin(), right.end(), [](float s) { return s == 0.0f; }));
  // The tone peaks at 0.5 and a hard pan multiplies it by about 1.414, so the left ear reaches
  // about 0.707. Merely muting the right ear would not pass this check.
  EXPECT_GT(*std::max_element(left.begin(), left.end()), 0.5f);
}

TEST(StereoGain, PanKeepsPowerConstantWithUnityCentre) {
  // The centre must be exactly 1, not nearly, so that an unpanned source keeps its sample values
  // unchanged.
  const StereoGain centre = StereoGain::EqualPower(0.0f, 1.0f);
  EXPECT_EQ(centre.left, 1.0f);
  EXPECT_EQ(centre.right, 1.0f);
  EXPECT_EQ(StereoGain::EqualPower(1.0f, 1.0f).left, 0.0f);
  EXPECT_EQ(StereoGain::EqualPower(-1.0f, 1.0f).right, 0.0f);
  for (float pan : {-1.0f, -0.6f, -0.1f, 0.3f, 0.9f, 1.0f}) {
    const StereoGain g = StereoGain::EqualPower(pan, 0.5f);
    // The squared ear gains add up to twice the squared input gain, here 2 * 0.5 * 0.5 = 0.5,
    // wherever the pan stands.
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 2.0f * 0.25f, 1e-5f) << "pan " << pan;
  }
  const StereoGain nan = StereoGain::EqualPower(NAN, 1.0f);
  EXPECT_EQ(nan.left, 1.0f) << "a non-finite pan falls back to centre";
}

TEST_F(AudioSystemTest, PitchResamplesWithLinearInterpolation) {
  const std::vector<float> ramp = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
  const AudioSourceId slow = SourceWith(Samples("ramp", ramp));
  audio.Settings(slow)->SetPitch(0.5f);
  audio.Play(slow);
  // Frame i reads position i / 2 of a ramp rising 0.1 per sample, which gives 0.05 * i. The last
  // of the 14 frames is at 6.5, still between two real samples.
  const std::vector<float> half = Channel(Mix(14), 0);
  for (size_t i = 0; i < half.size(); ++i) EXPECT_NEAR(half[i], 0.05f * static_cast<float>(i), 1e-6f) << i;
  // Without this the slow voice could still add its tail to the mix of the fast one.
  audio.Stop(slow);

  const AudioSourceId fast = SourceWith(Samples("ramp", ramp));
  audio.Settings(fast)->SetPitch(2.0f);
  audio.Play(fast);
  // At double pitch the positions are 0, 2, 4 and 6, whole samples that need no blending. The next
  // would be 8, past the last sample, so the other two frames are silent.
  const std::vector<float> twice = Channel(Mix(6), 0);
  EXPECT_EQ(twice, (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.0f, 0.0f}))
      << "the voice ends after 4 frames";
  EXPECT_FALSE(audio.IsPlaying(fast));
}

TEST_F(AudioSystemTest, LoopWrapsInsideTheMixAndInterpolatesAcrossTheSeam) {
  const AudioSourceId id = SourceWith(Samples("cycle", {0.1f, 0.3f, 0.5f}));
  audio.Settings(id)->SetLoop(true);
  audio.Settings(id)->SetPitch(0.5f);
  audio.Play(id);
  // Nine half-steps cover one and a half passes of the three samples. Frame 5 reads position 2.5
  // and gives (0.5 + 0.1) / 2 = 0.3, and frame 6 is back on the first sample.
  const std::vector<float> left = Channel(Mix(9), 0);
  // Frame 5 sits halfway between the last sample and the first one.
  const std::vector<float> expected = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.3f, 0.1f, 0.2f, 0.3f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(left[i], expected[i], 1e-6f) << i;
  EXPECT_TRUE(audio.IsPlaying(id));
}

TEST_F(AudioSystemTest, ScheduledVoiceEntersOnTheFirstFrameAtOrAfterItsTime) {
  const AudioSourceId onFrame = SourceWith(Samples("dc", std::vector<float>(1000, 0.25f)));
  const AudioSourceId between = SourceWith(Samples("dc", std::vector<float>(1000, 0.5f)));
  Mix(3);  // the clock now carries rounding error, as it does in a running game
  // This start falls on a frame boundary, where a tiny clock error must not delay the voice to
  // frame 11. The other start, at 150.5, lies between frames and has to wait for 151.
  audio.PlayScheduled(onFrame, audio.DspTime() + 10.0 / kRate);
  audio.PlayScheduled(between, audio.DspTime() + 150.5 / kRate);
  const std::vector<float> left = Channel(Mix(256), 0);
  for (size_t i = 0; i < left.size(); ++i) {
    // 0.25, 0.5 and their sum are exact in binary and play at unit gain, so the comparison needs
    // no tolerance.
    const float expected = (i >= 10 ? 0.25f : 0.0f) + (i >= 151 ? 0.5f : 0.0f);
    ASSERT_EQ(left[i], expected) << "frame " << i;
  }
}

TEST_F(AudioSystemTest, MixerAndHeadlessClockAgreeAcrossSampleRates) {
  const AudioSourceId mixed = SourceWith(Seconds("half-rate", 1.0, kRate / 2));
  const AudioSourceId stepped = SourceWith(Seconds("half-rate", 1.0, kRate / 2));
  audio.Play(mixed);
  // 2000 output frames are 0.25 s but 1000 samples of this 4000 Hz clip. The position is reported
  // in seconds, so the rate of the clip does not show in it.
  Mix(kRate / 4);
  EXPECT_NEAR(audio.PlaybackTime(mixed), 0.25, 1e-9);
  audio.Play(stepped);
  audio.Advance(0.25);
  EXPECT_NEAR(audio.PlaybackTime(stepped), 0.25, 1e-9);

  // The Advance above moved this voice too, to 0.5 s. These 3998 frames bring it two frames short
  // of its end, and the next four carry it past.
  Mix(kRate / 2 - 2);
  EXPECT_TRUE(audio.IsPlaying(mixed));
  Mix(4);
  EXPECT_FALSE(audio.IsPlaying(mixed)) << "a 1 s clip at half the output rate lasts 1 s of output";
}

TEST_F(AudioSystemTest, StereoClipMutingAndClipping) {
  const AudioSourceId stereo = SourceWith(Samples("wide", {0.5f, -0.25f, 0.5f, -0.25f}, 2));
  audio.Play(stereo);
  // Each clip channel goes to its own ear. The clip holds just these two frames, so this voice
  // adds nothing to the later mixes.
  std::vector<float> out = Mix(2);
  EXPECT_NEAR(out[0], 0.5f, 1e-6f);
  EXPECT_NEAR(out[1], -0.25f, 1e-6f);

  const AudioSourceId muted = SourceWith(Samples("dc", std::vector<float>(100, 0.9f)));
  audio.Settings(muted)->SetMute(true);
  audio.Play(muted);
  out = Mix(10);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
  EXPECT_NEAR(audio.PlaybackTime(muted), 10.0 / kRate, 1e-9) << "a muted voice still moves";

  audio.Settings(muted)->SetMute(false);
  // The main voice is still running, so the two add up to 1.8 and the limiter has to act.
  audio.PlayOneShot(muted, Samples("dc2", std::vector<float>(100, 0.9f)));
  out = Mix(10);
  EXPECT_NEAR(*std::max_element(out.begin(), out.end()), engine::Limiter::kCeiling, 1e-6f)
      << "the sum is held at the master limiter's ceiling";
}
