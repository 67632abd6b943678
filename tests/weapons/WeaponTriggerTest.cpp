// What each weapon of the shop, and the knife, does with the trigger under
// both automatic-fire settings: held down, tapped, or left alone with the aim
// resting on an enemy.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/store/PlayerPrefs.h"
#include "game/weapons/WeaponBehavior.h"
#include "tests/weapons/WeaponFixture.h"

namespace {

using kit::InputAction;

struct Weapon {
  const char* name;
  int gun;  // the stored selection; -1 for the knife
};
const Weapon kWeapons[] = {{"Carbine", 0},   {"Pistol", 1},   {"StrikerSMG", 2}, {"Breacher", 3},
                           {"HammerLMG", 4}, {"Longshot", 5}, {"Knife", -1}};

enum class Trigger { Held, Tapped, Aimed };
struct Play {
  const char* name;
  bool autoFire;
  Trigger trigger;
};
const Play kPlays[] = {
    {"HeldAutoFireOff", false, Trigger::Held},     {"HeldAutoFireOn", true, Trigger::Held},
    {"TappedAutoFireOff", false, Trigger::Tapped}, {"TappedAutoFireOn", true, Trigger::Tapped},
    {"AimedAutoFireOff", false, Trigger::Aimed},   {"AimedAutoFireOn", true, Trigger::Aimed}};

constexpr float kSeconds = 4.5f;
constexpr int kTaps = 3;  // 1.5 s apart, longer than the slowest gun's fire rate

class WeaponTriggerTest : public weapontest::WeaponFixture,
                          public ::testing::WithParamInterface<std::tuple<Weapon, Play>> {};

TEST_P(WeaponTriggerTest, FiresAsAPlayerExpects) {
  const auto& [weapon, play] = GetParam();
  WeaponBehavior* held = weapon.gun < 0 ? HoldKnife() : Hold(weapon.gun);
  ASSERT_NE(held, nullptr);
  // A magazine that never runs dry, so no reload breaks the string.
  held->bulletsPerClip = held->bulletsLeft = 1000;
  engine::PlayerPrefs::SetInt("AutoFireMode", play.autoFire ? 3 : 0);
  held->InitAutoFireMode();
  // The first moments after a spawn hold fire, as after a sprint, and the
  // slow guns' game clock needs most of their fire rate behind it.
  RunSeconds(1);
  // An enemy's body right in front of the eye, within even the knife's reach.
  if (play.trigger == Trigger::Aimed) Box({0, 1.5f, 1.3f}, {2, 4, 0.2f}, {}, "Flesh");

  const int frames = static_cast<int>(kSeconds / kFrame);
  const int tapEvery = frames / kTaps;
  const int shots = ShotsIn(*held, frames, [&](int frame) {
    if (play.trigger == Trigger::Held && frame == 0) script().Hold(InputAction::Fire);
    if (play.trigger == Trigger::Tapped && frame % tapEvery == 0) script().Press(InputAction::Fire);
  });

  const float atItsRate = kSeconds / held->fireRate;
  const bool repeats =
      play.trigger == Trigger::Aimed ? play.autoFire : play.trigger == Trigger::Held && !held->semiAuto;
  if (repeats) {
    EXPECT_GE(shots, static_cast<int>(0.85f * atItsRate)) << "at its own rate of " << held->fireRate << " s";
    EXPECT_LE(shots, static_cast<int>(1.25f * atItsRate) + 1)
        << "at its own rate of " << held->fireRate << " s";
  } else if (play.trigger == Trigger::Tapped) {
    EXPECT_EQ(shots, kTaps) << "one shot a tap";
  } else if (play.trigger == Trigger::Held) {
    EXPECT_EQ(shots, 1) << "one shot a press";
  } else {
    EXPECT_EQ(shots, 0) << "no shot without the trigger or automatic fire";
  }
}

INSTANTIATE_TEST_SUITE_P(ShopWeaponsAndKnife, WeaponTriggerTest,
                         ::testing::Combine(::testing::ValuesIn(kWeapons), ::testing::ValuesIn(kPlays)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// Automatic fire switched off while it fires at an enemy lets go of the
// trigger: the gun stops, as it would for a player who lifts a finger.
class AutomaticFireTest : public weapontest::WeaponFixture {};

TEST_F(AutomaticFireTest, SwitchedOffMidStringTheGunStops) {
  WeaponBehavior* smg = Hold(2);
  ASSERT_NE(smg, nullptr);
  smg->bulletsPerClip = smg->bulletsLeft = 1000;
  engine::PlayerPrefs::SetInt("AutoFireMode", 3);
  smg->InitAutoFireMode();
  RunSeconds(1);
  Box({0, 1.5f, 1.3f}, {2, 4, 0.2f}, {}, "Flesh");
  EXPECT_GT(ShotsIn(*smg, 30, [](int) {}), 3);
  engine::PlayerPrefs::SetInt("AutoFireMode", 0);
  smg->InitAutoFireMode();
  Run(1);  // the frame it is switched in
  EXPECT_EQ(ShotsIn(*smg, 60, [](int) {}), 0);
}

// The carbine in burst mode under automatic fire: burst after burst while
// the aim rests on an enemy, not one burst and then nothing.
TEST_F(AutomaticFireTest, ABurstGunFiresBurstAfterBurst) {
  WeaponBehavior* carbine = Hold(0);
  ASSERT_NE(carbine, nullptr);
  carbine->burstFire = true;
  carbine->bulletsPerClip = carbine->bulletsLeft = 1000;
  engine::PlayerPrefs::SetInt("AutoFireMode", 3);
  carbine->InitAutoFireMode();
  RunSeconds(1);
  Box({0, 1.5f, 1.3f}, {2, 4, 0.2f}, {}, "Flesh");
  EXPECT_GE(ShotsIn(*carbine, 120, [](int) {}), 3 * carbine->burstShots);
}

}  // namespace
