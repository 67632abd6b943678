// The speakers' clock against the game's frames, on SDL's silent driver.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/audio/AudioSystem.h"
#include "frontend/AudioDevice.h"

namespace {

class AudioDeviceTest : public ::testing::Test {
 protected:
  AudioDeviceTest() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  engine::AudioSystem audio_;
};

// Frames of a fixed length run as fast as the machine allows: however many
// and however fast, the audio clock ends exactly where the frames do, at
// each frame rate a script is played at.
TEST_F(AudioDeviceTest, FixedFramesMoveTheAudioClockByTheirLength) {
  for (const double fps : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(fps);
    frontend::AudioDevice device(audio_);
    ASSERT_TRUE(device.Open());
    const double start = audio_.DspTime();
    const int frames = static_cast<int>(fps) * 3;
    for (int frame = 0; frame < frames; ++frame) device.Pump(1.0 / fps);
    EXPECT_NEAR(audio_.DspTime() - start, 3.0, 1.0 / audio_.SampleRate());
  }
}

}  // namespace
#endif
