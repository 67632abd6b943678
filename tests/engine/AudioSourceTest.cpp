/*
 * Plays audio sources inside a running engine and checks what the audio system records, how clip
 * time follows the dsp clock, and how sources load from templates. Most tests use the fixture's
 * engine: they make a source, send it requests, advance frames with Run and read the playback log
 * or the source's state. The content tests build a second engine over a temporary folder instead,
 * since they need real files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponentTypes.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "tests/engine/ContentFolder.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

using ClipPtr = std::shared_ptr<const AudioClip>;

// Only the name and the length matter to these tests, so the samples are silent.
ClipPtr Clip(const char* name, double seconds) {
  return std::make_shared<const AudioClip>(AudioClip::Silence(name, seconds, 8000));
}

class AudioSourceTest : public EngineFixture {
 protected:
  // The base fixture is already built at this point, and the test body has yet to run.
  AudioSourceTest() { RegisterAudioTypes(); }

  // A live source on a new object; playOnAwake is off so each test starts silent.
  AudioSource* Source(ClipPtr clip) {
    GameObject* o = GameObject::Create("Speaker");
    // playOnAwake starts out true and is acted on when the object becomes active, so the object
    // stays inactive until the fields are set.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = std::move(clip);
    o->SetActive(true);
    return source;
  }
  const PlaybackLog& Playbacks() { return engine_.audio().Playbacks(); }
};

// A silent 16-bit mono PCM file.
std::string SilentWav(std::uint32_t rate, std::uint32_t frames) {
  std::string b;
  // Writes the lowest bytes of v, low byte first.
  auto put = [&b](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  b += "RIFF";
  // The file is 44 header bytes plus 2 per frame, and this field leaves out the first 8. For 800
  // frames it is 1636.
  put(36 + 2 * frames, 4);
  b += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // integer PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(2 * rate, 4);
  put(2, 2);
  put(16, 2);
  b += "data";
  put(2 * frames, 4);
  b.append(2 * frames, '\0');
  return b;
}

}  // namespace

// --- the dsp clock through the frame loop -------------------------------------

TEST_F(AudioSourceTest, ScheduledPlaybackFollowsUnscaledTimeEvenWhenPaused) {
  AudioSource* source = Source(Clip("music", 2.0));
  Time::SetTimeScale(0.0f);
  // Game time is stopped, but the dsp clock still reaches 0.2, so the start is set for 0.7.
  Run(2, 0.1f);
  const double start = AudioSettings::dspTime() + 0.5;
  EXPECT_NEAR(AudioSettings::dspTime(), 0.2, 1e-6);
  source->PlayScheduled(start);

  // The clock is now at 0.6, before the start, so the source reports playing while its clip time
  // stays 0.
  Run(4, 0.1f);
  EXPECT_TRUE(source->isPlaying()) << "a scheduled source reports playing";
  EXPECT_EQ(source->time(), 0.0);
  // At 0.9 the clip is 0.2 s in.
  Run(3, 0.1f);
  EXPECT_NEAR(source->time(), 0.2, 1e-6);
  EXPECT_EQ(Time::time(), 0.0f);
  EXPECT_EQ(Playbacks().back().kind, PlaybackKind::Scheduled);
  EXPECT_DOUBLE_EQ(Playbacks().back().scheduledTime, start);
}

TEST_F(AudioSourceTest, FrozenAudioHoldsAScheduledStartUntilThawed) {
  AudioSource* source = Source(Clip("music", 2.0));
  AudioSettings::SetFrozen(true);
  EXPECT_TRUE(AudioSettings::frozen());
  source->PlayScheduled(0.1);
  // A full second of frames would pass the start at 0.1 if the clock were running.
  Run(10, 0.1f);
  EXPECT_EQ(AudioSettings::dspTime(), 0.0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0);

  AudioSettings::SetFrozen(false);
  // The clock goes on from 0, so three frames bring it to 0.3, which is 0.2 s after the start.
  // Game time has counted all 13 frames.
  Run(3, 0.1f);
  EXPECT_NEAR(source->time(), 0.2, 1e-6);
  EXPECT_NEAR(Time::time(), 1.3, 1e-5) << "freezing audio leaves game time alone";
}

// --- requests --------------------------------------------------------------------

TEST_F(AudioSourceTest, OneShotIsRecordedWithTheVolumeScaleAndFieldEditsApplied) {
  AudioSource* source = Source(Clip("music", 2.0));
  // These fields are changed after the source went live, and the next request must still use them.
  source->volume = 0.5f;
  source->pitch = 1.5f;
  source->PlayOneShot(Clip("shot", 0.1), 0.4f);
  ASSERT_EQ(Playbacks().size(), 1u);
  const PlaybackRecord& shot = Playbacks().back();
  EXPECT_EQ(shot.clip, "shot");
  EXPECT_EQ(shot.kind, PlaybackKind::OneShot);
  EXPECT_EQ(shot.source, source->id());
  // The source volume times the one-shot's scale: 0.5 * 0.4.
  EXPECT_FLOAT_EQ(shot.volume, 0.2f);
  EXPECT_FLOAT_EQ(shot.pitch, 1.5f);
  EXPECT_FALSE(source->isPlaying()) << "a one-shot is not the source's clip";

  // A null clip is ignored and leaves no record.
  source->PlayOneShot(nullptr);
  EXPECT_EQ(Playbacks().size(), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryEnableAndDisablingStops) {
  GameObject* o = GameObject::Create("Speaker");
  o->SetActive(false);
  auto* source = o->AddComponent<AudioSource>();
  source->clip = Clip("hum", 5.0);
  EXPECT_TRUE(source->playOnAwake);
  EXPECT_TRUE(Playbacks().empty()) << "nothing plays before the object is active";

  o->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  // One record from activating the object and one from enabling the source again.
  EXPECT_EQ(Playbacks().size(), 2u);

  // The flag is read at each activation, so clearing it now keeps the next one silent.
  source->playOnAwake = false;
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Playbacks().size(), 2u);
}

TEST_F(AudioSourceTest, AnInactiveSourceRefusesToPlayWithAWarning) {
  AudioSource* source = Source(Clip("music", 2.0));
  source->gameObject()->SetActive(false);
  // All three kinds of request are refused while the object is inactive, and none of them is
  // logged as a playback.
  source->Play();
  source->PlayOneShot(Clip("shot", 0.1));
  source->PlayScheduled(1.0);
  EXPECT_TRUE(Playbacks().empty());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Log::Contains("AudioSource.Play refused on 'Speaker'"));
}

TEST_F(AudioSourceTest, DestroyedSourceReleasesItsVoices) {
  AudioSource* source = Source(Clip("music", 2.0));
  source->Play();
  source->PlayOneShot(Clip("shot", 1.0));
  // The id is copied first because the source pointer must not be used once the object is gone.
  const AudioSourceId id = source->id();
  GameObject::Destroy(source->gameObject());
  // The checks wait for a frame to pass after Destroy. The voice count then covers both the clip
  // and the one-shot.
  Run(1);
  EXPECT_FALSE(engine_.audio().HasSource(id));
  EXPECT_EQ(engine_.audio().VoiceCount(), 0u);
}

// --- content -----------------------------------------------------------------------

TEST_F(AudioSourceTest, TemplateSourceLoadsItsClipPlaysOnAwakeAndFollowsItsObject) {
  ContentFolder folder;
  folder.Write("sounds/beep.wav", SilentWav(8000, 800));
  folder.Write("templates/Speaker.json", R"({"objects": [{"name": "Speaker", "position": [1, 2, 3],
    "components": [{"type": "AudioSource", "clip": "sounds/beep.wav", "volume": 0.25, "pitch": 2,
                    "loop": true, "panStereo": -0.5, "velocityUpdateMode": "Dynamic"}]}]})");
  // Declared after the folder, so the engine is destroyed before the files it reads from.
  Engine content({folder.Root(), 7});
  LoadContext ctx("test", &content.assets());
  auto speaker = content.assets().Load<Template>("templates/Speaker.json", ctx);
  ASSERT_TRUE(speaker) << ctx.Errors().front();

  GameObject* o = speaker->Instantiate();
  auto* source = o->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->Frames(), 800);
  // The template does not mention playOnAwake, so this record comes from its default. The clip is
  // named after its file, without the extension.
  const PlaybackRecord& played = content.audio().Playbacks().back();
  EXPECT_EQ(played.clip, "beep");
  EXPECT_EQ(played.kind, PlaybackKind::Play);
  EXPECT_FLOAT_EQ(played.volume, 0.25f);
  EXPECT_FLOAT_EQ(played.pitch, 2.0f);

  // A reference to the live settings, so the position check after the ticks sees the updated
  // value.
  const AudioSourceSettings& settings = *content.audio().Settings(source->id());
  EXPECT_EQ(settings.Position(), (Vec3{1, 2, 3}));
  EXPECT_EQ(settings.PanStereo(), -0.5f);
  EXPECT_EQ(settings.VelocityUpdate(), VelocityUpdateMode::Dynamic);
  o->transform().SetPosition({4, 5, 6});
  // The object's new position reaches the audio settings during ticks, so it is compared only
  // afterwards.
  for (int i = 0; i < 10; ++i) content.Tick(0.1f);
  EXPECT_EQ(settings.Position(), (Vec3{4, 5, 6}));
  EXPECT_TRUE(source->isPlaying()) << "the 0.05 s loop is still going after a second";
}

TEST_F(AudioSourceTest, BadFieldsAreLoadErrorsNamingTheField) {
  ContentFolder folder;
  // These 15 bytes are long enough to get past the decoder's length check, so the missing RIFF
  // mark is what gets reported.
  folder.Write("sounds/notes.wav", "not a wave file");
  const struct {
    const char* field;
    const char* message;
  } cases[] = {
      {R"("clip": "sounds/missing.wav")", "AudioSource.clip: sounds/missing.wav: cannot be read"},
      {R"("clip": "sounds/notes.wav")", "sounds/notes.wav: not a RIFF/WAVE file"},
      {R"("clip": "../escape.wav")",
       "AudioSource.clip: asset path '../escape.wav' may not leave the content folder"},
      {R"("velocityUpdateMode": 3)", "AudioSource.velocityUpdateMode: expected one of Auto, Fixed, Dynamic"},
      {R"("velocityUpdateMode": "Smooth")", "AudioSource.velocityUpdateMode: expected one of"},
  };
  Engine content({folder.Root(), 7});
  // c has to be a reference, because its address minus the array start gives the case's index for
  // the file name. Each case has its own path, so no result depends on an earlier load.
  for (const auto& c : cases) {
    const std::string path = "templates/Bad" + std::to_string(&c - cases) + ".json";
    folder.Write(path, R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", )" +
                           std::string(c.field) + "}]}]}");
    LoadContext ctx("test", &content.assets());
    EXPECT_EQ(content.assets().Load<Template>(path, ctx), nullptr) << c.field;
    ASSERT_FALSE(ctx.Errors().empty()) << c.field;
    EXPECT_NE(ctx.Errors().front().find(c.message), std::string::npos) << ctx.Errors().front();
  }
}
