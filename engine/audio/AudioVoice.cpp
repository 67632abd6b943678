/*
 * Moves one playhead through a clip, measured in fractional clip frames. Advance converts a
 * stretch of clock into clip frames in one go, while MixInto reads and moves once per output
 * frame; both end in Move, which alone decides wrapping and finishing.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Float noise in start-time arithmetic must not push a start one frame late.
constexpr double kFrameTolerance = 1e-6;
}  // namespace

AudioVoice::AudioVoice(AudioSourceId source, std::shared_ptr<const AudioClip> clip, Role role,
                       float volumeScale, double startTime)
    : source_(source),
      clip_(std::move(clip)),
      role_(role),
      volumeScale_(volumeScale),
      startTime_(startTime) {}

void AudioVoice::Advance(double from, double to, float pitch, bool loop) {
  // A voice starting inside the interval moves only for the remainder: from 1.0 to 1.5 with a
  // start at 1.2 gives 0.3 seconds, or 14400 frames at 48000 Hz and pitch 1.
  const double begin = std::max(from, startTime_);
  if (finished_ || to <= begin) return;
  Move((to - begin) * pitch * clip_->Frequency(), loop);
}

void AudioVoice::MixInto(std::span<float> out, double clock, int outputRate, float pitch, bool loop,
                         StereoGain gain) {
  const size_t frames = out.size() / 2;
  const size_t first = FirstFrame(clock, outputRate, frames);
  if (first == frames) return;
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz output steps 0.91875.
  const double step = static_cast<double>(pitch) * clip_->Frequency() / outputRate;
  // Nothing would be heard, so the playhead jumps over the whole block without reading samples.
  if (gain.Silent() || step == 0.0) {
    Move(step * static_cast<double>(frames - first), loop);
    return;
  }
  // For a mono clip this is channel 0, so both sides read the same samples.
  const int rightChannel = clip_->Channels() - 1;
  for (size_t i = first; i < frames && !finished_; ++i) {
    out[2 * i] += Read(0, loop) * gain.left;
    out[2 * i + 1] += Read(rightChannel, loop) * gain.right;
    Move(step, loop);
  }
}

size_t AudioVoice::FirstFrame(double clock, int outputRate, size_t frames) const {
  if (startTime_ <= clock) return 0;
  // Rounds up so that no sound precedes the start: an offset of 10.2 frames gives 11, while
  // 10.0000001 still gives 10.
  const double offset = std::ceil((startTime_ - clock) * outputRate - kFrameTolerance);
  return offset >= static_cast<double>(frames) ? frames : static_cast<size_t>(offset);
}

void AudioVoice::Move(double clipFrames, bool loop) {
  if (finished_) return;
  position_ += clipFrames;
  const auto length = static_cast<double>(clip_->Frames());
  if (position_ < length) return;
  if (loop && length > 0.0) {
    // The remainder keeps the overshoot: position 250 in a 100-frame clip becomes 50. An empty
    // clip finishes even when looping, as there is no length to wrap by.
    position_ = std::fmod(position_, length);
  } else {
    finished_ = true;
  }
}

float AudioVoice::Read(int channel, bool loop) const {
  const auto frame = static_cast<std::int64_t>(position_);
  const auto fraction = static_cast<float>(position_ - static_cast<double>(frame));
  std::int64_t next = frame + 1;
  // Past the last frame, a loop blends towards frame 0 for a continuous seam; otherwise the last
  // frame is held.
  if (next >= clip_->Frames()) next = loop ? 0 : frame;
  const float a = clip_->Sample(frame, channel);
  return a + (clip_->Sample(next, channel) - a) * fraction;
}

}  // namespace engine
