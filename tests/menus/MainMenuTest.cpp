/*
 * Checks the menu scene's front page with a real engine and an in-memory profile: which screen
 * opens, when dialogs appear, how a video reward is paid and which web addresses reach the
 * platform. Most tests write the profile first and then call OpenMenus, which loads the scene and
 * runs one frame, because the stored values take effect on loading. The profile starts with 100
 * cash, so the cash checks count from there.
 */
#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "game/ads/AdsManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/RateUs.h"
#include "tests/engine/CaseName.h"
#include "tests/menus/MenuFixture.h"

using P = PlayerPrefsManager;

namespace {

struct NextCase {
  const char* name;
  int next;
  const char* openScreen;
};

// MenuFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class MainMenuNextTest : public menustest::MenuFixture, public ::testing::WithParamInterface<NextCase> {};

TEST_P(MainMenuNextTest, OpensTheScreenNextNamesAndConsumesIt) {
  P::SetNext(GetParam().next);
  OpenMenus();
  for (const char* screen : {"Canvas/MainMenu/Panel", "Canvas/LevelSelection", "Canvas/WeaponSelection"})
    EXPECT_EQ(Active(screen), std::string(screen) == GetParam().openScreen) << screen;
  // The value serves one load only: left in place, it would send the next visit to the same
  // screen.
  EXPECT_EQ(P::GetNext(), 0);
  EXPECT_TRUE(At("Canvas/MainMenu/Panel/Exit")->activeSelf());  // shown at every entry
}

// 2 and 3 have screens of their own, while 0 and numbers without a screen, such as 7 and -3, end
// at the main menu.
const NextCase kNextCases[] = {
    {"Zero_MainMenu", 0, "Canvas/MainMenu/Panel"},
    {"Two_LevelSelection", 2, "Canvas/LevelSelection"},
    {"Three_WeaponSelection", 3, "Canvas/WeaponSelection"},
    {"Seven_MainMenu", 7, "Canvas/MainMenu/Panel"},
    {"Negative_MainMenu", -3, "Canvas/MainMenu/Panel"},
};
INSTANTIATE_TEST_SUITE_P(Values, MainMenuNextTest, ::testing::ValuesIn(kNextCases), enginetest::CaseName());

class MainMenuTest : public menustest::MenuFixture {
 protected:
  MainMenu* Menu() { return Screen<MainMenu>("Canvas/MainMenu"); }
  // Text left in a closed dialog does not count as a message, so a hidden panel gives an empty
  // string.
  std::string Message() {
    return Active("Canvas/InfoDialoge/Panel") ? TextAt("Canvas/InfoDialoge/Panel/Message") : "";
  }
};

TEST_F(MainMenuTest, TheNameDialogOpensOnlyWhileNoNameIsSet) {
  OpenMenus();
  EXPECT_FALSE(Active("Canvas/NameDialog"));
  P::SetIsPlayerNameSet(1);  // anything but 3 counts as unset
  OpenMenus();
  EXPECT_TRUE(Active("Canvas/NameDialog"));
  EXPECT_EQ(TextAt("Canvas/NameDialog/Input/Placeholder"), "Soldier");
}

TEST_F(MainMenuTest, AVideoPaidThroughTheFlagPaysFiftyOnceInTheNextFrame) {
  engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
  // OpenMenus replaces the active scene, and the manager with its flag has to outlive that change
  // to be paid out in the menu.
  engine::GameObject::DontDestroyOnLoad(engine::GameObject::Find("Ads"));
  Run(1);
  AdsManager::instance()->SetRewardFlag(AdsManager::kMainMenu);
  OpenMenus();
  EXPECT_EQ(P::GetCash(), 150);
  EXPECT_FALSE(AdsManager::instance()->mainMenuReward);
  EXPECT_EQ(Message(), "You received coins 50 cash");
  EXPECT_EQ(TextAt("Canvas/MainMenu/Panel/TopBar/Cash"), "150");
  // A flag that was not cleared would pay again in these frames, giving 200 or more.
  Run(5);
  EXPECT_EQ(P::GetCash(), 150);
}

TEST_F(MainMenuTest, WithoutAVideoNetworkFreeCashEndsInTheNoVideoMessage) {
  OpenMenus();
  Menu()->GetFreeCoins();
  EXPECT_EQ(Message(), "No video found! Try again later.");
  EXPECT_EQ(P::GetCash(), 100);
}

TEST_F(MainMenuTest, StoreAndSocialLinksComeFromTheConfigurationAndOnlyWebAddressesOpen) {
  OpenMenus();
  auto& opened = engine_.platform().openedUrls;
  Menu()->RateUs();
  Menu()->Promotion("com.other game&x=1");
  Menu()->MoreGames();
  Menu()->FaceBook();
  Menu()->OpenURL("javascript:alert(1)");
  Menu()->OpenURL("file:///etc/passwd");
  Menu()->OpenURL("https://example.org/a b");
  Menu()->OpenURL("HTTPS://example.org/news");
  // Of eight calls five open something: the script, file and raw-space addresses are dropped,
  // while the upper-case scheme passes. The size is asserted because the indexing below depends on
  // it.
  ASSERT_EQ(opened.size(), 5u);
  EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=com.strikeline.game");
  EXPECT_EQ(opened[1], "https://play.google.com/store/apps/details?id=com.other%20game%26x%3D1");
  EXPECT_EQ(opened[2].rfind("https://play.google.com/store/apps/dev?", 0), 0u);
  EXPECT_EQ(opened[3].rfind("https://www.facebook.com/", 0), 0u);
  EXPECT_EQ(opened[4], "HTTPS://example.org/news");
}

TEST_F(MainMenuTest, ToggleObjectFlipsTheObject) {
  OpenMenus();
  engine::GameObject* privacy = At("Canvas/MainMenu/PrivacyPanel");
  Menu()->ToggleObject(privacy);
  EXPECT_TRUE(privacy->activeSelf());
  EXPECT_NE(TextAt("Canvas/MainMenu/PrivacyPanel/Text"), "");
  Menu()->ToggleObject(privacy);
  EXPECT_FALSE(privacy->activeSelf());
  Menu()->ToggleObject(nullptr);  // a target that is gone
}

TEST_F(MainMenuTest, AnsweringTheRatingDialogRecordsItForGood) {
  OpenMenus();
  engine::GameObject* dialog = At("Canvas/RateDialog");
  dialog->SetActive(true);
  EXPECT_TRUE(Active("Canvas/RateDialog/Like"));
  EXPECT_FALSE(Active("Canvas/RateDialog/Rate"));
  dialog->GetComponent<RateUs>()->RateUsButton();
  EXPECT_EQ(P::GetRateGame(), 3);
  EXPECT_FALSE(dialog->activeSelf());
  EXPECT_EQ(engine_.platform().openedUrls.size(), 1u);
}

}  // namespace
