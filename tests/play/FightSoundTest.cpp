// What a player hears, measured from the mixer's own output on the shipped
// content: the campaign scene runs through its real frame loop while the
// test pulls every frame's samples from the mixer as a sound device would.
// A fight among level 3's guards is heard in its moments (their shots, the
// rounds going by and landing, the player's pain, a death, steps) above the
// music and ambience under it, and never reaches full scale; music plays in
// the menus and in every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Limiter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Button.h"
#include "game/play/GameStateManager.h"
#include "kit/effects/ImpactEffects.h"
#include "kit/input/InputMapper.h"
#include "kit/npc/NpcHealth.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"
#include "tests/play/MixMeasures.h"
#include "tests/play/ShippedSession.h"

namespace {

using mixmeasures::Decibels;
using mixmeasures::Rms;

constexpr float kFloorDb = -60.0f;  // under this a moment counts as silent

class FightSoundTest : public ::testing::Test {
 protected:
  FightSoundTest() {
    engine::Log::SetEcho(false);
    Restart();
  }
  ~FightSoundTest() override {
    session_.reset();
    std::filesystem::remove_all(dir_);
    engine::Log::SetEcho(true);
  }

  // A fresh game on a fresh profile, as at the start of the test.
  void Restart() {
    session_.reset();
    recording_.clear();
    muted_.clear();
    session_ = playtest::ShippedSession(dir_);
    started_ = session_->Start();
    // The test is the sound device: the clock moves only with what it mixes.
    audio().SetDeviceAttached(true);
  }
  void Fight();

  engine::AudioSystem& audio() { return session_->engine().audio(); }

  // One frame of play and its share of the output.
  void Frame() {
    session_->Frame();
    for (engine::AudioSourceId id : muted_)
      if (auto* source = audio().Settings(id)) source->SetMute(true);
    const int frames = static_cast<int>(std::lround(audio().SampleRate() * session_->options().dt));
    const size_t at = recording_.size();
    recording_.resize(at + static_cast<size_t>(frames) * 2);
    audio().Mix(recording_.data() + at, frames);
  }
  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / session_->options().dt); ++i) Frame();
  }

  bool LoadScene(const std::string& name) {
    engine::SceneLoader& loader = session_->engine().sceneLoader();
    const auto& scenes = loader.BuildList();
    const auto found = std::find(scenes.begin(), scenes.end(), name);
    return found != scenes.end() && loader.LoadNow(static_cast<int>(found - scenes.begin()));
  }

  // Campaign `map`'s level `number` up to the objective screen.
  void OpenLevel(int map, int number) {
    session_->store().SetInt("Map", map);
    session_->store().SetInt(map == 1 ? "CurrentLevelOfStoryOne" : "CurrentLevelOfStoryTwo", number);
    ASSERT_TRUE(LoadScene(map == 1 ? "StoryOne_Levels" : "StoryTwo_Levels"));
    Play(0.2);
  }

  // The output from `from` seconds on, `seconds` long.
  std::vector<float> Window(double from, double seconds) {
    const double rate = Rate();
    const auto begin = std::min(recording_.size(), static_cast<size_t>(from * rate) * 2);
    const auto end = std::min(recording_.size(), begin + static_cast<size_t>(seconds * rate) * 2);
    return {recording_.begin() + static_cast<std::ptrdiff_t>(begin),
            recording_.begin() + static_cast<std::ptrdiff_t>(end)};
  }
  double Rate() { return audio().SampleRate(); }
  // Seconds of output so far.
  double Now() { return static_cast<double>(recording_.size() / 2) / Rate(); }

  // One folder per test: CTest runs the tests side by side.
  const std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                     (std::string("strikeline-fight-sound-") +
                                      testing::UnitTest::GetInstance()->current_test_info()->name());
  std::unique_ptr<GameSession> session_;
  bool started_ = false;
  std::vector<float> recording_;           // interleaved stereo, from the start of the session
  std::set<engine::AudioSourceId> muted_;  // silenced in every frame's mix
  double fightStarts_ = 0;
  engine::Ref<kit::PlayerController> player_;
};

constexpr double kOnset = 0.08;  // seconds: a moment's loudness is that of its loudest stretch this long

// A class of sound: the clips it plays (by the start of their names), whose
// sources play it (the same shot is the player's or a soldier's), and how
// long its moment lasts from its start: a shot's onset, a reload's whole
// length, whose clicks come late.
enum class Who { Anyone, Player, Soldier };
struct SoundClass {
  const char* name;
  const char* clip;
  Who who;
  double moment;
};
constexpr SoundClass kClasses[] = {{"soldier's shot", "carbine_shot", Who::Soldier, 0.08},
                                   {"player's shot", "carbine_shot", Who::Player, 0.08},
                                   {"reload", "carbine_reload", Who::Anyone, 1.75},
                                   {"round going by", "bullet_whiz", Who::Anyone, 0.08},
                                   {"impact", "impact_", Who::Anyone, 0.08},
                                   {"pain", "pain_", Who::Anyone, 0.08},
                                   {"death", "soldier_death", Who::Anyone, 0.08},
                                   {"step", "step_", Who::Anyone, 0.08},
                                   {"explosion", "explosion", Who::Anyone, 0.08}};

const SoundClass* ClassOf(const std::string& clip, bool fromPlayer) {
  const Who who = fromPlayer ? Who::Player : Who::Soldier;
  for (const SoundClass& c : kClasses)
    if (clip.rfind(c.clip, 0) == 0 && (c.who == Who::Anyone || c.who == who)) return &c;
  return nullptr;
}

}  // namespace

// A seeded fight among level 3's guards: the player, too tough to die, stands
// in their sight, then steps aside under fire, and a guard is killed.
void FightSoundTest::Fight() {
  OpenLevel(1, 3);
  GameStateManager* level = GameStateManager::instance();
  ASSERT_NE(level, nullptr);
  // The objective typed out, the player presses Play.
  for (int i = 0; i < 600 && !level->playButton->activeInHierarchy(); ++i) Frame();
  level->playButton->GetComponent<engine::Button>()->Click();
  Play(1.0);
  auto* player = engine::GameObject::FindObjectOfType<kit::PlayerController>();
  ASSERT_NE(player, nullptr);
  player_.Reset(player);
  player->maximumHitPoints = player->hitPoints = 100000;
  player->movement()->Teleport({0, 0, 12});
  fightStarts_ = Now();
  audio().ClearPlaybacks();
  Play(4.0);
  player->input()->scripted().SetAxis(kit::InputAxis::Horizontal, 1);
  Play(1.5);
  player->input()->scripted().SetAxis(kit::InputAxis::Horizontal, 0);
  Play(0.5);
  engine::GameObject* guard = engine::GameObject::Find("Soldier 1");
  ASSERT_NE(guard, nullptr);
  kit::DamageInfo lethal;
  lethal.amount = 1000;
  lethal.fromPlayer = true;
  guard->GetComponent<kit::NpcHealth>()->ApplyDamage(lethal);
  Play(1.0);
  // The player fires back and reloads.
  player->input()->scripted().Hold(kit::InputAction::Fire, 0.6);
  Play(1.0);
  player->input()->scripted().Press(kit::InputAction::Reload);
  Play(2.0);
  // A barrel going up across the road.
  auto* effects = engine::GameObject::FindObjectOfType<kit::ImpactEffects>();
  ASSERT_NE(effects, nullptr);
  effects->ExplosionEffect(player->transform().position() + engine::Vec3{12, 0, 8});
  Play(2.0);
}

TEST_F(FightSoundTest, AFightIsHeardInItsMomentsOverTheMusicAndNeverReachesFullScale) {
  ASSERT_TRUE(started_);
  ASSERT_NO_FATAL_FAILURE(Fight());
  const float floorDb = Decibels(Rms(Window(fightStarts_ - 0.8, 0.7)));
  EXPECT_GT(floorDb, kFloorDb) << "music and ambience play under the fight";
  const std::vector<float> fight = Window(fightStarts_, Now() - fightStarts_);
  const float peak = mixmeasures::Peak(fight);
  const float loudestSecond = mixmeasures::LoudestWindowRms(fight, static_cast<size_t>(Rate()));
  std::printf("  fight: floor %.1f dBFS RMS, peak %.2f dBFS, loudest second %.1f dBFS RMS\n", floorDb,
              Decibels(peak), Decibels(loudestSecond));
  EXPECT_LT(peak, 1.0f) << "no sample at full scale";
  EXPECT_LE(peak, engine::Limiter::kCeiling * 1.0001f);
  EXPECT_LT(loudestSecond, engine::Limiter::kCeiling);

  // Each class's own sound is what the same fight loses with that class's
  // sources muted: its loudest moment must stand above the floor, and its
  // colour must be its own.
  std::set<engine::AudioSourceId> playersOwn;
  for (auto* source : player_->gameObject()->GetComponentsInChildren<engine::AudioSource>(true))
    playersOwn.insert(source->id());
  std::map<std::string, std::set<engine::AudioSourceId>> sources;
  std::map<std::string, std::vector<double>> moments;
  for (const engine::PlaybackRecord& record : audio().Playbacks()) {
    const SoundClass* c = ClassOf(record.clip, playersOwn.count(record.source) > 0);
    if (!c) continue;
    sources[c->name].insert(record.source);
    moments[c->name].push_back(record.scheduledTime);
  }
  const std::vector<float> whole = recording_;
  std::map<const SoundClass*, float> colour;
  for (const SoundClass& c : kClasses) {
    const char* name = c.name;
    SCOPED_TRACE(name);
    ASSERT_TRUE(sources.count(name)) << "never played";
    Restart();
    muted_ = sources[name];
    ASSERT_NO_FATAL_FAILURE(Fight());
    ASSERT_EQ(recording_.size(), whole.size());
    std::vector<float> own(whole.size());
    for (size_t i = 0; i < own.size(); ++i) own[i] = whole[i] - recording_[i];
    float loudest = 0;
    std::vector<float> heard;  // the class's moments, left channel, end to end
    for (double at : moments[name]) {
      const auto from = std::min(own.size(), static_cast<size_t>(at * Rate()) * 2);
      const auto to = std::min(own.size(), from + static_cast<size_t>(c.moment * Rate()) * 2);
      const std::span<const float> moment(own.data() + from, to - from);
      loudest =
          std::max(loudest, mixmeasures::LoudestWindowRms(moment, static_cast<size_t>(kOnset * Rate())));
      for (size_t i = 0; i < moment.size(); i += 2) heard.push_back(moment[i]);
    }
    colour[&c] = mixmeasures::MeanFrequency(heard, static_cast<int>(Rate()));
    std::printf("  %-15s %3zu played, loudest %.1f dBFS RMS, mean frequency %.0f Hz\n", name,
                moments[name].size(), Decibels(loudest), colour[&c]);
    EXPECT_GT(Decibels(loudest), floorDb + 3.0f) << "under the floor of " << floorDb << " dBFS";
  }
  // Different clips, different colours (a soldier's shot is the player's gun heard from afar).
  for (const auto& [a, fa] : colour)
    for (const auto& [b, fb] : colour)
      if (a < b && std::string(a->clip) != b->clip) {
        EXPECT_GT(std::fabs(fa - fb), 0.05f * std::max(fa, fb))
            << a->name << " and " << b->name << " sound alike";
      }
}

TEST_F(FightSoundTest, MusicPlaysInTheMenusAndInEveryLevel) {
  ASSERT_TRUE(started_);
  // The music alone: effects and ambience silenced.
  audio().SetBusVolume(engine::AudioBus::Effects, 0);
  ASSERT_TRUE(LoadScene("Menus"));
  double from = Now();
  Play(1.0);
  EXPECT_GT(Decibels(Rms(Window(from + 0.2, 0.8))), kFloorDb + 20) << "the menu theme";
  const int levels[2] = {12, 3};
  for (int map = 1; map <= 2; ++map) {
    for (int number = 1; number <= levels[map - 1]; ++number) {
      SCOPED_TRACE(testing::Message() << "campaign " << map << " level " << number);
      OpenLevel(map, number);
      GameStateManager* level = GameStateManager::instance();
      ASSERT_NE(level, nullptr);
      engine::AudioSource* music = level->bgMusicAudioSource.Get();
      ASSERT_NE(music, nullptr);
      ASSERT_TRUE(music->clip);
      EXPECT_TRUE(music->isPlaying());
      from = Now();
      Play(0.5);
      EXPECT_GT(Decibels(Rms(Window(from, 0.5))), kFloorDb + 20) << music->clip->Name();
    }
  }
}
