/*
 * Checks the level's HUD on a started level: how the player is bound to it, how the auto-fire
 * switch follows and stores the saved mode, and how the radial on the failure screen runs down.
 * Tests save the auto-fire mode before StartLevel, so that the HUD is set up from it. They then
 * click through the objective screen where play is needed, and read the widgets by their path.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/play/LeveFailWaitRadial.h"
#include "game/play/PlayerUIManager.h"
#include "kit/player/PlayerController.h"
#include "tests/play/LevelFixture.h"

using namespace playtest;

namespace {

class PlayerUIManagerTest : public LevelFixture {
 protected:
  engine::Toggle* AutoFire() { return At("GameUI/Hud/AutoFire")->GetComponent<engine::Toggle>(); }
};

TEST_F(PlayerUIManagerTest, ThePlayerTakesItsHudFromTheRegistry) {
  StartLevel({Level()});
  Click("ObjectiveScreen/Play");
  auto* player = engine::GameObject::FindObjectOfType<kit::PlayerController>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->hud().healthUiObj.Get(), At("GameUI/Hud/Health/Value"));
  EXPECT_EQ(player->hud().crosshairUiObj.Get(), At("GameUI/Hud/Crosshair"));
  player->ApplyDamage(30);
  Run(2);
  EXPECT_EQ(TextOf("Hud/Health/Value"), "70");
  EXPECT_TRUE(Shown("Hud/PainFade"));
  EXPECT_TRUE(Shown("Hud/Crosshair"));
}

TEST_F(PlayerUIManagerTest, TheFirstLevelHidesTheAutoFireSwitchAndSetsItOff) {
  // Saved as on beforehand, so that the test can tell the switch being off from the stored choice
  // being changed.
  P::SetAutoFireMode(P::kYes);
  StartLevel({Level()}, 1);
  EXPECT_FALSE(Shown("Hud/AutoFire"));
  EXPECT_FALSE(AutoFire()->isOn());
  EXPECT_EQ(P::GetAutoFireMode(), P::kYes);  // restoring the switch writes nothing
}

TEST_F(PlayerUIManagerTest, TurningAutoFireOnStoresItAndDropsTheFireButton) {
  P::SetAutoFireMode(P::kNo);
  // Starts on the second of two levels, because the first one hides the switch.
  StartLevel({Level(), Level()}, 2);
  auto* hud = PlayerUIManager::instance();
  ASSERT_NE(hud, nullptr);
  engine::GameObject* fire = engine::GameObject::Create("FireButton");
  hud->fireButton.Reset(fire);
  // The button is put in after the level has started, so the setup is called by hand to apply the
  // stored mode to it.
  hud->InitAutoFireButton();
  EXPECT_TRUE(fire->activeSelf());
  Click("ObjectiveScreen/Play");
  EXPECT_TRUE(Shown("Hud/AutoFire"));
  AutoFire()->Click();
  EXPECT_EQ(P::GetAutoFireMode(), P::kYes);
  EXPECT_FALSE(fire->activeSelf());
  AutoFire()->Click();
  EXPECT_EQ(P::GetAutoFireMode(), P::kNo);
  EXPECT_TRUE(fire->activeSelf());
}

// After a time-out the clock runs at 1, so the radial empties in 5 s and stays empty.
TEST_F(PlayerUIManagerTest, TheFailureRadialEmptiesInFiveSecondsAfterATimeOut) {
  StartLevel({Level({{"seconds", 1}})});
  int raised = 0;
  LeveFailWaitRadial::Radial = [&raised] { ++raised; };
  Click("ObjectiveScreen/Play");
  RunSeconds(1.1f);
  ASSERT_TRUE(Shown("LevelFailed"));
  auto* radial = At("GameUI/LevelFailed/Panel/SkipLevel/Radial")->GetComponent<engine::Image>();
  // Half of the five seconds leaves half of the ring. The tolerance of 0.02 amounts to 0.1 s.
  RunSeconds(2.5f);
  EXPECT_NEAR(radial->fillAmount(), 0.5f, 0.02f);
  RunSeconds(2.6f);
  EXPECT_FLOAT_EQ(radial->fillAmount(), 0);
  RunSeconds(3);
  EXPECT_FLOAT_EQ(radial->fillAmount(), 0);
  // Three more seconds at empty must not raise the callback again.
  EXPECT_EQ(raised, 1);
  // The callback is static and holds a reference to a local counter, so a call after this test
  // would reach a dead variable.
  LeveFailWaitRadial::Radial = nullptr;
  At("GameUI/LevelFailed/Panel/SkipLevel")->GetComponent<LeveFailWaitRadial>()->Stop();
  EXPECT_FALSE(radial->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(radial->fillAmount(), 1);
}

}  // namespace
