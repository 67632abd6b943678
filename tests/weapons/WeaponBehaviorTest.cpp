// The weapon on the real player template, driven through the frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/store/PlayerPrefs.h"
#include "game/weapons/WeaponBehavior.h"
#include "kit/camera/AimController.h"
#include "kit/inventory/WeaponInventory.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

using kit::InputAction;

class WeaponBehaviorTest : public weapontest::WeaponFixture {};

TEST_F(WeaponBehaviorTest, EachShotTakesOneRoundAndAMagazineRunsDryIntoAReload) {
  WeaponBehavior* carbine = Hold(0);
  ASSERT_NE(carbine, nullptr);
  RunSeconds(2);  // past the level's settling time, so the reload may start
  script().Hold(InputAction::Fire);
  RunSeconds(0.55f);
  script().Release(InputAction::Fire);
  const int fired = 30 - carbine->bulletsLeft;
  EXPECT_GE(fired, 5);
  EXPECT_LE(fired, 7);
  carbine->bulletsLeft = 0;
  Run(1);
  EXPECT_FALSE(player()->aim()->reloading);  // not before fireRate has passed since the last shot
  RunSeconds(0.2f);
  EXPECT_TRUE(player()->aim()->reloading);
  RunSeconds(carbine->reloadTime);
  EXPECT_EQ(carbine->bulletsLeft, 30);
  EXPECT_EQ(carbine->ammo, 150 - 30);
}

TEST_F(WeaponBehaviorTest, NoReloadInTheFirstTwoSecondsOfALevel) {
  WeaponBehavior* carbine = Hold(0);
  ASSERT_NE(carbine, nullptr);
  carbine->bulletsLeft = 0;
  RunSeconds(0.5f);
  EXPECT_FALSE(player()->aim()->reloading);
  EXPECT_EQ(carbine->bulletsLeft, 0);
}

TEST_F(WeaponBehaviorTest, AnEmptyWeaponClicksOncePerPressOnlyPastTheStateGate) {
  WeaponBehavior* pistol = Hold(1);
  ASSERT_NE(pistol, nullptr);
  pistol->bulletsLeft = 0;
  pistol->ammo = 0;
  // A fresh state: the sprint pose's return takes 0.3 s, so it is below 65 % at first.
  pistol->AnimatorComponent->Play("SprintingReverse");
  script().Hold(InputAction::Fire);
  Run(3);
  EXPECT_EQ(Plays(pistol->noammoSnd), 0);
  script().Release(InputAction::Fire);
  RunSeconds(0.5f);  // back to the looping idle state, far past the gate
  for (int press = 0; press < 2; ++press) {
    script().Hold(InputAction::Fire);
    RunSeconds(0.3f);
    script().Release(InputAction::Fire);
    Run(2);
  }
  EXPECT_EQ(Plays(pistol->noammoSnd), 2);
}

TEST_F(WeaponBehaviorTest, AHolderWithTooFewSourcesIsAContentErrorToldOnceAndNeverFires) {
  WeaponBehavior* carbine = Hold(0);
  ASSERT_NE(carbine, nullptr);
  engine::GameObject* holder = player()->inventory()->gameObject();
  engine::Component* last = nullptr;
  for (const auto& component : holder->components())
    if (dynamic_cast<engine::AudioSource*>(component.get())) last = component.get();
  engine::GameObject::Destroy(last);
  Run(1);
  carbine->InitializeWeapon();
  carbine->InitializeWeapon();
  EXPECT_NE(carbine->contentError().find("audio sources"), std::string::npos);
  script().Hold(InputAction::Fire);
  RunSeconds(0.5f);
  EXPECT_EQ(carbine->bulletsLeft, 30);
  int told = 0;
  for (const std::string& line : engine::Log::Tail()) told += line.find("content error") != std::string::npos;
  EXPECT_EQ(told, 1);
}

TEST_F(WeaponBehaviorTest, WithTheAudioClockStillShotsFollowTheGameClock) {
  WeaponBehavior* smg = Hold(2);
  ASSERT_NE(smg, nullptr);
  engine::AudioSettings::SetFrozen(true);
  RunSeconds(2.1f);  // the trigger up long enough for the weapon to sample the clock
  script().Hold(InputAction::Fire);
  RunSeconds(1.0f);
  script().Release(InputAction::Fire);
  engine::AudioSettings::SetFrozen(false);
  EXPECT_TRUE(smg->audioDisabled);
  const int fired = 32 - smg->bulletsLeft;
  EXPECT_GE(fired, 13);  // 1 s at 0.07 s a shot
  EXPECT_LE(fired, 16);
}

TEST_F(WeaponBehaviorTest, TheSelectableCarbineCyclesSemiBurstAutomatic) {
  WeaponBehavior* carbine = Hold(0);
  ASSERT_NE(carbine, nullptr);
  carbine->semiAuto = true;
  RunSeconds(0.3f);  // the weapon's state animation past its gate
  const struct { bool semi, burst; } expected[] = {{false, true}, {false, false}, {true, false}};
  for (const auto& mode : expected) {
    script().Press(InputAction::FireMode);
    Run(2);
    EXPECT_EQ(carbine->semiAuto, mode.semi);
    EXPECT_EQ(carbine->burstFire, mode.burst);
  }
}

TEST_F(WeaponBehaviorTest, ABurstFiresItsShotsFromOnePress) {
  WeaponBehavior* carbine = Hold(0);
  ASSERT_NE(carbine, nullptr);
  carbine->burstFire = true;
  script().Press(InputAction::Fire);
  RunSeconds(1);
  EXPECT_EQ(carbine->bulletsLeft, 30 - carbine->burstShots);
}

TEST_F(WeaponBehaviorTest, QualityBelowHighTurnsShellsAndSmokeOff) {
  for (int quality : {3, 5}) {
    engine::PlayerPrefs::SetInt("Quality", quality);
    WeaponBehavior* carbine = Hold(0);
    ASSERT_NE(carbine, nullptr);
    EXPECT_EQ(carbine->spawnShell, quality == 5);
    EXPECT_EQ(carbine->useBarrelSmoke, quality == 5);
    EXPECT_EQ(carbine->useMuzzleSmoke, quality == 5);
    engine::GameObject::Destroy(player()->gameObject());
    Run(1);
  }
}

TEST_F(WeaponBehaviorTest, TheKnifeStartsFullAndTheShotgunLoadsSingleShells) {
  WeaponBehavior* shotgun = Hold(3);
  ASSERT_NE(shotgun, nullptr);
  EXPECT_EQ(shotgun->bulletsToReload, 1);
  RunSeconds(2);
  shotgun->bulletsLeft = 5;
  script().Press(InputAction::Reload);
  Run(2);
  EXPECT_EQ(shotgun->bulletsLeft, 6);  // the first shell goes in at once
  RunSeconds(2 * shotgun->reloadTime + 0.1f);
  EXPECT_EQ(shotgun->bulletsLeft, 8);
  EXPECT_EQ(shotgun->ammo, 40 - 3);
  ASSERT_TRUE(player()->inventory()->SelectWeapon(7));
  RunSeconds(1);
  WeaponBehavior* knife = Held();
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->bulletsLeft, knife->bulletsPerClip);
}

// Zoomed, the view narrows to the held weapon's own zoom, over a few frames,
// and widens back when the zoom ends.
TEST_F(WeaponBehaviorTest, TheViewNarrowsToTheWeaponsOwnZoom) {
  WeaponBehavior* sniper = Hold(5);
  ASSERT_NE(sniper, nullptr);
  auto* camera = player()->cameraController()->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const float normal = camera->fieldOfView;
  ASSERT_LT(sniper->zoomFOV, normal);
  script().Press(InputAction::Zoom);
  Run(3);
  EXPECT_LT(camera->fieldOfView, normal);
  EXPECT_GT(camera->fieldOfView, sniper->zoomFOV);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, sniper->zoomFOV);
  script().Press(InputAction::Zoom);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, normal);
}

// Each gun's shot, as the mixer plays it: the shot's clip starts on the
// sample the weapon scheduled it for, whichever of the two alternating
// sources it went to.
class WeaponShotSoundTest : public WeaponBehaviorTest, public ::testing::WithParamInterface<int> {};

TEST_P(WeaponShotSoundTest, StartsOnItsScheduledSample) {
  WeaponBehavior* gun = Hold(GetParam());
  ASSERT_NE(gun, nullptr);
  RunSeconds(2.2f);  // the trigger up long enough for the weapon to sample the audio clock
  engine::AudioSystem& audio = engine_.audio();
  audio.ClearPlaybacks();
  // Automatic guns fire a string, so their later shots are scheduled ahead of
  // the clock; semi-automatic ones are pulled once per press.
  if (!gun->semiAuto) script().Hold(InputAction::Fire);
  const engine::PlaybackRecord* shot = nullptr;
  for (int frame = 0; frame < 400 && !shot; ++frame) {
    if (gun->semiAuto && frame % 90 == 0) script().Press(InputAction::Fire);
    Run(1);
    if (frame < 30 || audio.Playbacks().empty()) continue;
    const engine::PlaybackRecord& last = audio.Playbacks().back();
    const bool thisFrame = last.requestTime >= audio.DspTime() - kFrame / 2;
    if (last.kind == engine::PlaybackKind::Scheduled && last.clip == gun->fireSnd->Name() && thisFrame)
      shot = &last;
  }
  ASSERT_NE(shot, nullptr) << "no scheduled shot";
  const engine::AudioSourceId source = shot->source;
  const double ahead = shot->scheduledTime - audio.DspTime();
  // Only the shot's own source is heard, and only the mixer moves the clock now.
  for (engine::AudioSourceId id = 1; id < 10000; ++id)
    if (engine::AudioSourceSettings* settings = audio.Settings(id)) settings->SetMute(id != source);
  audio.SetDeviceAttached(true);
  const int rate = audio.SampleRate();
  const int expected = std::max(0, static_cast<int>(std::lround(ahead * rate)));
  std::vector<float> out(static_cast<size_t>(expected + rate / 10) * 2);
  audio.Mix(out.data(), static_cast<int>(out.size() / 2));
  int first = -1;
  for (size_t i = 0; i < out.size() && first < 0; ++i)
    if (std::fabs(out[i]) > 1e-6f) first = static_cast<int>(i / 2);
  ASSERT_GE(first, 0) << "the shot was never heard";
  // The clip fades in from silence: its first sample is 0, the next one sounds.
  EXPECT_GE(first, expected);
  EXPECT_LE(first, expected + 2);
}
INSTANTIATE_TEST_SUITE_P(ShopGuns, WeaponShotSoundTest, ::testing::Range(0, 6),
                         [](const auto& info) { return "Gun" + std::to_string(info.param); });

}  // namespace
