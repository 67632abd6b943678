/*
 * Drives the debug pause menu inside a loaded level and checks what it does to the player, the
 * clock and the stored preferences. The fixture loads the level with developer tools on and keeps
 * the menu and the player it finds there. Tests then act through a scripted menu input or a click
 * on a button's label, and run frames so that the game can respond before anything is checked. GUI
 * state and the time scale are static, so they are reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/ui/DebugPauseMenu.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/input/InputMapper.h"
#include "tests/menus/MenuFixture.h"

using engine::Gui;

namespace {

class DebugPauseMenuTest : public menustest::MenuFixture {
 protected:
  DebugPauseMenuTest() {
    Gui::Reset();
    engine_.platform().screenWidth = 1280;
    engine_.platform().screenHeight = 720;
    engine_.platform().developerTools = true;  // as `--debug` starts the game
    // The preferences are in place before the scene loads, so whatever reads them during loading
    // finds the first level selected.
    PlayerPrefsManager::SetSMap(1);            // as level selection leaves it: the first level
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(1);
    // A constructor cannot use the fatal ASSERT macros, so a failed load is only recorded here and
    // construction carries on.
    EXPECT_TRUE(engine_.sceneLoader().LoadNow(2));
    Run(2);
    menu_ = At("DebugMenu")->GetComponent<DebugPauseMenu>();
    player_ = engine::GameObject::FindObjectOfType<kit::PlayerController>();
  }
  ~DebugPauseMenuTest() override {
    // A test can end with the menu open and the time scale at 0, which would otherwise carry over
    // into the next test.
    engine::Time::SetTimeScale(1);
    Gui::Reset();
  }
  // The player's own menu input, as on the device.
  void PressMenu() {
    engine::GameObject::FindObjectOfType<kit::InputMapper>()->scripted().Press(kit::InputAction::Menu);
    Run(2);
  }
  void Press(const std::string& label) {
    Gui::Click(label);
    Run(1);
  }

  DebugPauseMenu* menu_ = nullptr;
  kit::PlayerController* player_ = nullptr;
};

TEST_F(DebugPauseMenuTest, ThePlayersMenuInputOpensItOverAStoppedGame) {
  ASSERT_NE(player_, nullptr);
  EXPECT_FALSE(menu_->enabled());
  EXPECT_EQ(Gui::Find("Resume Game"), nullptr);
  PressMenu();
  EXPECT_TRUE(menu_->enabled());
  EXPECT_TRUE(player_->paused);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_NE(Gui::Find(DebugPauseMenu::kCaption), nullptr);
}

// A player's run has no developers' tools: the menu input is the game's pause
// key, which pauses only where the pause button is there (in play, not on the
// objective screen) and resumes from the pause screen.
TEST_F(DebugPauseMenuTest, WithoutTheDevelopersToolsTheMenuInputIsThePauseKey) {
  // The level was loaded with the tools on, so this passes only if the flag is consulted when the
  // input arrives.
  engine_.platform().developerTools = false;
  PressMenu();
  EXPECT_FALSE(Active("GameUI/PauseScreen")) << "the objective screen has no pause";
  Screen<engine::Button>("GameUI/ObjectiveScreen/Play")->Click();
  Run(1);
  PressMenu();
  EXPECT_TRUE(Active("GameUI/PauseScreen"));
  EXPECT_FALSE(menu_->enabled());
  EXPECT_EQ(Gui::Find(DebugPauseMenu::kCaption), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  PressMenu();
  EXPECT_FALSE(Active("GameUI/PauseScreen"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // Stopping play from outside (the window's focus lost) pauses and never resumes.
  player_->Pause();
  // A second call in a row tells pausing from toggling: a toggle would have closed the screen
  // again.
  player_->Pause();
  EXPECT_TRUE(Active("GameUI/PauseScreen"));
}

TEST_F(DebugPauseMenuTest, ScaledButtonsOnA1280By720Screen) {
  PressMenu();
  const engine::GuiItem* resume = Gui::Find("Resume Game");
  ASSERT_NE(resume, nullptr);
  EXPECT_NEAR(resume->rect.width, 396.8f, 1e-3f);
  EXPECT_FLOAT_EQ(resume->rect.height, 54);
  EXPECT_EQ(resume->style.fontSize, 32);
  const engine::GuiItem* exit = Gui::Find("Exit Game");
  ASSERT_NE(exit, nullptr);
  // The two columns straddle the centre with a gap of 10: resume starts at 640 - 396.8 - 5 =
  // 238.2, so exit starts at 238.2 + 406.8 = 645. Exit sits four rows down, at 216 + 4 * 64 = 472.
  EXPECT_NEAR(exit->rect.x, resume->rect.x + 396.8f + 10, 1e-3f);
  EXPECT_NEAR(exit->rect.y, resume->rect.y + 4 * (54 + 10), 1e-3f);
  EXPECT_NEAR(resume->rect.x, 0.5f * 1280 - 396.8f - 5, 1e-3f);
  EXPECT_FLOAT_EQ(resume->rect.y, 0.3f * 720);
}

TEST_F(DebugPauseMenuTest, ResumeTakesEffectInTheFrameAfterThePress) {
  // A scale other than 1 shows that resuming restores the earlier value rather than setting normal
  // speed.
  engine::Time::SetTimeScale(0.5f);
  PressMenu();
  Press("Resume Game");
  EXPECT_TRUE(menu_->resumePress);
  EXPECT_TRUE(menu_->enabled());
  Run(1);
  EXPECT_FALSE(menu_->enabled());
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
  EXPECT_FALSE(player_->paused);
  EXPECT_FALSE(player_->menuDisplayed);
}

TEST_F(DebugPauseMenuTest, WithoutGameTypeGroupsTheGameTypeButtonsOnlyBeepInGrey) {
  PressMenu();
  EXPECT_TRUE(menu_->npcGoupsNull);
  const engine::GuiItem* story = Gui::Find("Story Mode");
  ASSERT_NE(story, nullptr);
  EXPECT_FLOAT_EQ(story->style.normal.textColor.r, 0.5f);
  Press("Wave Survival");
  // Checking for the key itself also catches a write of 0, which a read with a default of 0 would
  // miss.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPrefsManager::GameTypePref));
  EXPECT_TRUE(menu_->enabled());
  EXPECT_EQ(engine_.ActiveScene().name(), "StoryOne_Levels");
}

TEST_F(DebugPauseMenuTest, TheSwitchesFlipThePlayersTestSettings) {
  PressMenu();
  Press("Invulnerable");
  EXPECT_TRUE(player_->invulnerable);
  // One more frame lets the button be drawn again with the flipped setting before its colour is
  // read.
  Run(1);
  EXPECT_FLOAT_EQ(Gui::Find("Invulnerable")->style.normal.textColor.r, menu_->btnActiveTextColor.r);
  Press("Hunger and Thirst");
  EXPECT_TRUE(player_->usePlayerHunger);
  EXPECT_TRUE(player_->usePlayerThirst);
  Press("Hunger and Thirst");
  EXPECT_FALSE(player_->usePlayerHunger);
  Press("Free Aim Zooming");
  EXPECT_TRUE(player_->pivot()->deadzoneZooming);
  Press("Invulnerable");
  EXPECT_FALSE(player_->invulnerable);
}

TEST_F(DebugPauseMenuTest, ExitAlwaysLeavesStoryModeForTheNextRun) {
  // Starting from a non-zero game type means the 0 below must have been written by the exit
  // button; the default of -1 rules out a missing key.
  engine::PlayerPrefs::SetInt(PlayerPrefsManager::GameTypePref, 2);
  PressMenu();
  Press("Exit Game");
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPrefsManager::GameTypePref, -1), 0);
  EXPECT_TRUE(engine_.platform().quitRequested);
}

}  // namespace
