/*
 * Tests the first-run help in the main menu: the guide that unlocks one button at a time, and the
 * dialog that asks for the player's name. The guide keeps a step counter that its OnSelect methods
 * advance, and the panel is laid out for the current step when it becomes active again. The name
 * dialog reveals its input after a delay counted from opening, so tests run more than two seconds
 * before using it. Results are read from both the stored profile and the visible objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/menus/NameManager.h"
#include "game/menus/Tutorial.h"
#include "tests/menus/MenuFixture.h"

using P = PlayerPrefsManager;

namespace {

constexpr const char* kPanel = "Canvas/MainMenu/Panel";

class TutorialTest : public menustest::MenuFixture {
 protected:
  // Marks the guide as not yet done; this has to be stored before the menus open.
  TutorialTest() { P::SetTutorials(P::kNo); }
  bool Usable(const std::string& button) {
    return Screen<engine::Button>(std::string(kPanel) + "/" + button)->interactable;
  }
  Tutorial* Guide() { return Screen<Tutorial>(kPanel); }
  // Stands in for returning from a shop: reactivating the panel makes the guide show the step its
  // counter has reached.
  void BackToMenu() {
    At(kPanel)->SetActive(false);
    At(kPanel)->SetActive(true);
  }
};

TEST_F(TutorialTest, TheGuideLeadsThroughCharactersThenWeaponsThenEndsForGood) {
  OpenMenus();
  EXPECT_TRUE(Usable("Characters"));
  for (const char* other : {"Play", "Weapons", "Settings", "FreeCash", "Exit"})
    EXPECT_FALSE(Usable(other)) << other;
  EXPECT_TRUE(Active(std::string(kPanel) + "/Characters/Highlight"));
  EXPECT_TRUE(Active(std::string(kPanel) + "/CharacterNotice"));
  EXPECT_FALSE(Active(std::string(kPanel) + "/WeaponNotice"));
  EXPECT_FALSE(Active(std::string(kPanel) + "/Title"));
  Guide()->OnSelectCharacters();
  BackToMenu();
  EXPECT_TRUE(Usable("Weapons"));
  EXPECT_FALSE(Usable("Characters"));
  EXPECT_TRUE(Active(std::string(kPanel) + "/WeaponNotice"));
  EXPECT_FALSE(Active(std::string(kPanel) + "/CharacterNotice"));
  Guide()->OnSelectGears();
  BackToMenu();
  for (const char* button : {"Play", "Characters", "Weapons", "Settings", "Exit"})
    EXPECT_TRUE(Usable(button)) << button;
  EXPECT_TRUE(Active(std::string(kPanel) + "/Title"));
  EXPECT_EQ(P::GetTutorials(), 3);
  // With the guide finished, OnSelectCharacters must no longer advance the counter, which stays at
  // 0.
  OpenMenus();  // a later visit: no guide, and the showcases no longer walk through
  Guide()->OnSelectCharacters();
  EXPECT_EQ(Guide()->tutCounter, 0);
  EXPECT_TRUE(Usable("Play"));
}

// Three calls without returning in between take the counter to 3, past the last step. Coming back
// then neither unlocks the buttons nor stores the guide as finished.
TEST_F(TutorialTest, ACounterPastTheLastStepShowsNothing) {
  OpenMenus();
  Guide()->OnSelectCharacters();
  Guide()->OnSelectGears();
  Guide()->OnSelectGears();
  BackToMenu();
  EXPECT_EQ(Guide()->tutCounter, 3);
  EXPECT_FALSE(Usable("Play"));  // still locked from the first step
  EXPECT_NE(P::GetTutorials(), 3);
}

class NameDialogTest : public menustest::MenuFixture {
 protected:
  static constexpr const char* kDialog = "Canvas/NameDialog";
  void OpenDialog() { At(kDialog)->SetActive(true); }
  bool InputShown() {
    return Active(std::string(kDialog) + "/Input") && Active(std::string(kDialog) + "/Confirm");
  }
};

// The dialog has been open for 3 seconds in total, but only 1.5 since it was reopened, so the
// input must still be hidden. At 2.1 seconds after reopening it is there.
TEST_F(NameDialogTest, ReopeningTheDialogCountsItsDelaysAfresh) {
  OpenMenus();
  OpenDialog();
  RunSeconds(1.5f);
  At(kDialog)->SetActive(false);
  OpenDialog();
  RunSeconds(1.5f);
  EXPECT_FALSE(InputShown());
  EXPECT_EQ(TextAt(std::string(kDialog) + "/Prompt"), "Enter your name......!");
  RunSeconds(0.6f);
  EXPECT_TRUE(InputShown());
}

TEST_F(NameDialogTest, AnEmptyNameVibratesAndKeepsTheStoredOne) {
  OpenMenus();
  OpenDialog();
  RunSeconds(2.1f);
  Screen<NameManager>(kDialog)->SetName();
  EXPECT_EQ(engine_.platform().vibrations, 1);
  EXPECT_TRUE(Active(std::string(kDialog) + "/Required"));
  EXPECT_EQ(P::GetPlayerName(), "Soldier");
}

TEST_F(NameDialogTest, ANameIsStoredExactlyAsTypedWithItsFlagAndShownEverywhereAtOnce) {
  // With the flag at 0 the dialog appears by itself, so this test does not open it.
  P::SetIsPlayerNameSet(0);
  OpenMenus();
  RunSeconds(2.1f);
  auto* field = Screen<engine::InputField>(std::string(kDialog) + "/Input");
  // Leading spaces, format placeholders and a markup tag would each come out changed if the name
  // were trimmed, formatted or parsed on its way to the profile or the bar.
  field->SetText("  %s {0} <i>");
  Screen<NameManager>(kDialog)->SetName();
  EXPECT_EQ(P::GetPlayerName(), "  %s {0} <i>");
  EXPECT_EQ(P::GetIsPlayerNameSet(), 3);
  EXPECT_FALSE(Active(kDialog));
  EXPECT_EQ(TextAt("Canvas/MainMenu/Panel/TopBar/Name"), "  %s {0} <i>");
  At("Canvas/LevelSelection")->SetActive(true);  // a hidden screen's bar shows it when it opens
  EXPECT_EQ(TextAt("Canvas/LevelSelection/TopBar/Name"), "  %s {0} <i>");
}

// The shortest names are names too: one letter, one space, one character of several bytes.
TEST_F(NameDialogTest, AOneCharacterNameIsStored) {
  for (const char* name : {"A", " ", "\u00e9", "\u4e2d"}) {
    SCOPED_TRACE(name);
    // Storing a name sets the flag to 3, so it is reset in each round to bring the dialog back.
    // The single space must count as a name, which rules out trimming before the check for an
    // empty one.
    P::SetIsPlayerNameSet(0);
    OpenMenus();
    RunSeconds(2.1f);
    Screen<engine::InputField>(std::string(kDialog) + "/Input")->SetText(name);
    Screen<NameManager>(kDialog)->SetName();
    EXPECT_EQ(P::GetPlayerName(), name);
    EXPECT_EQ(P::GetIsPlayerNameSet(), 3);
    EXPECT_EQ(engine_.platform().vibrations, 0);
  }
}

}  // namespace
