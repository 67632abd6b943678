/*
 * Drives the level selection screen from profile to weapon selection: which level buttons are
 * open, what the mode and difficulty choices store and show, what the objective panel says of a
 * level, and where going back leads. Tests store preferences, open the menus, call the screen's
 * methods directly and then read both the profile and the active state of the objects on screen.
 * Preferences that the screen reads on opening have to be written before Open. Several tests store
 * values outside the expected range, to pin down what the screen falls back to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/menus/GearSelection.h"
#include "game/menus/LevelSelect.h"
#include "game/play/LevelObjective.h"
#include "tests/menus/MenuFixture.h"

using P = PlayerPrefsManager;

namespace {

class LevelSelectTest : public menustest::MenuFixture {
 protected:
  static constexpr const char* kScreen = "Canvas/LevelSelection";
  // Each call opens the menus anew, so a test can change the profile and call it again, as the one
  // for counts below one does.
  LevelSelect* Open() {
    P::SetNext(2);
    OpenMenus();
    return Screen<LevelSelect>(kScreen);
  }
  // A locked level shows in two places, the overlay and the button's interactable flag, which must
  // be opposites. A mismatch fails the test and names the button, but the overlay's state is still
  // returned so that the caller's loop goes on.
  bool Locked(int level) {
    const std::string button = std::string(kScreen) + "/StoryOne/Level" + std::to_string(level);
    const bool overlay = At(button + "/Lock")->activeSelf();
    EXPECT_EQ(overlay, !Screen<engine::Button>(button)->interactable) << button;
    return overlay;
  }
  // Within this class the name hides the widget type, so the type is written with its namespace
  // here.
  engine::Toggle* Toggle(const char* name) {
    return Screen<engine::Toggle>(std::string(kScreen) + "/DifficultyPanel/" + name);
  }
};

TEST_F(LevelSelectTest, AFreshProfileOpensLevelOneOnly) {
  Open();
  EXPECT_FALSE(Locked(1));
  EXPECT_TRUE(Screen<engine::Image>(std::string(kScreen) + "/StoryOne/Level1")->enabled());
  for (int level = 2; level <= 12; ++level) EXPECT_TRUE(Locked(level)) << level;
  EXPECT_FALSE(Screen<engine::Image>(std::string(kScreen) + "/StoryOne/Level2")->enabled());
}

TEST_F(LevelSelectTest, MoreUnlockedLevelsThanButtonsOpenEveryButton) {
  // There are 12 buttons, so a count of 40 must not lead the screen past the last of them.
  P::SetLevelsOfStory_One(40);
  Open();
  for (int level = 1; level <= 12; ++level) EXPECT_FALSE(Locked(level)) << level;
}

TEST_F(LevelSelectTest, AStoredCountBelowOneStillOpensLevelOne) {
  // The smallest 32-bit value is included because subtracting even 1 from it overflows, so the
  // count has to be limited before any arithmetic on it.
  for (const std::int32_t stored : {0, -5, std::numeric_limits<std::int32_t>::min()}) {
    P::SetLevelsOfStory_One(stored);
    Open();
    EXPECT_FALSE(Locked(1)) << stored;
    EXPECT_TRUE(Locked(2)) << stored;
  }
}

TEST_F(LevelSelectTest, EveryPageKeepsCampaignOne) {
  LevelSelect* screen = Open();
  // Campaign 2 is stored and its page opened, yet the campaign that the profile reports must stay
  // 1. The page shown and the campaign played are separate things.
  P::SetSMap(2);
  screen->SetMap(2);
  EXPECT_EQ(P::GetMap(), 1);
  EXPECT_TRUE(Active(std::string(kScreen) + "/StoryTwo"));
  EXPECT_FALSE(Active(std::string(kScreen) + "/ModePage"));
  EXPECT_FALSE(Active(std::string(kScreen) + "/DifficultyPanel"));
}

TEST_F(LevelSelectTest, TheSurvivalModeGoesStraightToLevelElevenAndWeaponSelection) {
  LevelSelect* screen = Open();
  screen->SetGameMode(3);
  EXPECT_EQ(P::GetGameMode(), 3);
  EXPECT_EQ(P::GetCurrentLevelOfStoryOne(), 11);
  EXPECT_TRUE(Active("Canvas/WeaponSelection"));
  EXPECT_FALSE(Active(kScreen));
  // Reads the page's own flag, since the inactive screen above it would hide the page whatever its
  // own state.
  EXPECT_FALSE(At(std::string(kScreen) + "/StoryOne")->activeSelf());
}

TEST_F(LevelSelectTest, ADifficultyChoiceLocksTheTogglesForSixTenthsOfASecond) {
  LevelSelect* screen = Open();
  At(std::string(kScreen) + "/DifficultyPanel")->SetActive(true);
  screen->SetGameDifficulty(2);
  EXPECT_EQ(P::GetGameDifficulty(), 2);
  EXPECT_FALSE(Toggle("Hard")->interactable);
  EXPECT_FALSE(Toggle("Easy")->interactable);
  // The waits bracket the 0.6 s lock: the panel is still up at 0.55 s and gone by 0.65 s.
  RunSeconds(0.55f);
  EXPECT_TRUE(Active(std::string(kScreen) + "/DifficultyPanel"));
  RunSeconds(0.1f);
  EXPECT_FALSE(Active(std::string(kScreen) + "/DifficultyPanel"));
  EXPECT_TRUE(Toggle("Hard")->interactable);
  EXPECT_TRUE(Active(std::string(kScreen) + "/StoryOne"));
  // Turned off without notifying, so no listener runs and the stored difficulty stays 2. Showing
  // the panel again must set the toggle from the profile.
  Toggle("Hard")->SetIsOnWithoutNotify(false);
  screen->ActiveDifficultyScreen();
  EXPECT_TRUE(Toggle("Hard")->isOn());
  EXPECT_FALSE(Toggle("Medium")->isOn());
}

TEST_F(LevelSelectTest, AStoredDifficultyOutsideTheFourLeavesTheToggles) {
  LevelSelect* screen = Open();
  // The states are recorded before the bad value is stored, so the test does not depend on which
  // toggle the template starts with.
  const bool before[] = {Toggle("Easy")->isOn(), Toggle("Medium")->isOn(), Toggle("Hard")->isOn()};
  P::SetGameDifficulty(7);
  screen->InitGameDiff();
  EXPECT_EQ(Toggle("Easy")->isOn(), before[0]);
  EXPECT_EQ(Toggle("Medium")->isOn(), before[1]);
  EXPECT_EQ(Toggle("Hard")->isOn(), before[2]);
}

TEST_F(LevelSelectTest, TheObjectivePanelShowsTheLevelAtAButtonPosition) {
  Open();
  auto* panel = Screen<LevelObjective>(std::string(kScreen) + "/Objective");
  // Indices count from 0 and mission numbers from 1, so index 0 is mission 1 and index 40 is
  // mission 41.
  panel->SetObjectiveIndex(0);
  const std::string o = std::string(kScreen) + "/Objective/";
  EXPECT_EQ(TextAt(o + "Mission"), "Mission No. 1");
  EXPECT_EQ(TextAt(o + "Experience"), "Exp +50");
  EXPECT_EQ(TextAt(o + "Reward"), "Reward 100");
  EXPECT_EQ(TextAt(o + "Energy/Cost"), "1");
  At(std::string(kScreen) + "/Objective")->SetActive(true);
  RunSeconds(0.08f);
  EXPECT_EQ(TextAt(o + "ObjectiveText"), "");  // typing starts after 0.1 s
  RunSeconds(3);
  EXPECT_EQ(TextAt(o + "ObjectiveText"), "Eliminate the three guards at the outpost.");
  panel->SetObjectiveIndex(6);
  EXPECT_EQ(TextAt(o + "Energy/Cost"), "2");
  panel->SetObjectiveIndex(40);  // a button without data shows no figures
  EXPECT_EQ(TextAt(o + "Mission"), "Mission No. 41");
  EXPECT_EQ(TextAt(o + "Reward"), "");
  // Index 1 shows the reward 150 here, so the out-of-range campaign still finds real level data
  // and does not blank the figures as index 40 does.
  P::SetSMap(5);
  panel->SetObjectiveIndex(1);
  EXPECT_EQ(TextAt(o + "Mission"), "Mission No. 2");
  EXPECT_EQ(TextAt(o + "Reward"), "Reward 150");  // a stored campaign other than 1 or 2 reads as 1
}

TEST_F(LevelSelectTest, StartingTheShownLevelStoresItAndOpensWeaponSelectionWhichGoesBackHere) {
  LevelSelect* screen = Open();
  auto* weapons = Screen<GearSelection>("Canvas/WeaponSelection");
  // Leaves an older return target behind. Starting the level must replace it, or going back would
  // open the main menu's panel and not this screen.
  weapons->TakeMyReference(At("Canvas/MainMenu/Panel"));  // visited from the main menu before
  // LoadObjectiveLevel takes no argument and starts the level the panel shows, so the index is set
  // first: index 0 is stored as level 1.
  Screen<LevelObjective>(std::string(kScreen) + "/Objective")->SetObjectiveIndex(0);
  screen->LoadObjectiveLevel();
  EXPECT_EQ(P::GetCurrentLevelOfStoryOne(), 1);
  EXPECT_EQ(screen->levelCounter, 1);
  EXPECT_TRUE(Active("Canvas/WeaponSelection"));
  EXPECT_FALSE(Active(kScreen));
  weapons->GoToPreviousScreen();
  EXPECT_TRUE(Active(kScreen));
  EXPECT_FALSE(Active("Canvas/MainMenu/Panel"));
}

}  // namespace
