// A free-cash video paid through AdMob or Audience Network reaches the screen
// that asked for it only through the service's flag for that screen.
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "tests/engine/CaseName.h"
#include "tests/menus/MenuFixture.h"

using P = PlayerPrefsManager;

namespace {

struct ScreenCase {
  const char* name;
  const char* screen;
  int purpose;
  // A pointer to member lets one test body read a different flag of the service for each screen.
  bool AdsManager::*flag;
  bool hasNeedCash;
};

class ScreenRewardTest : public menustest::MenuFixture, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  // The service is marked to survive scene loads because the test body opens the menus afterwards
  // and still goes through AdsManager::instance().
  ScreenRewardTest() {
    engine::GameObject* service = engine::GameObject::Create("Ads");
    service->AddComponent<AdsManager>();
    engine::GameObject::DontDestroyOnLoad(service);
    Run(1);
  }
  std::string In(const char* child) const { return std::string(GetParam().screen) + "/" + child; }
};

// The balance starts at 100. Three frames with the screen hidden leave both the flag and the cash
// alone; one frame after it is shown, the flag is cleared and 100 + 50 = 150 is stored and
// displayed. The last five frames would raise the sum again if the flag were not consumed.
TEST_P(ScreenRewardTest, TheFlagWaitsWhileTheScreenIsHiddenThenPaysFiftyOnce) {
  const ScreenCase& c = GetParam();
  OpenMenus();
  AdsManager::instance()->SetRewardFlag(c.purpose);
  Run(3);
  EXPECT_TRUE(AdsManager::instance()->*c.flag) << "a hidden screen leaves its flag";
  EXPECT_EQ(P::GetCash(), 100);

  At("Canvas/MainMenu/Panel")->SetActive(false);
  At(c.screen)->SetActive(true);
  // Opened by hand so that the payout has a dialog to close; level selection has none.
  if (c.hasNeedCash) At(In("NeedCash"))->SetActive(true);
  Run(1);
  EXPECT_EQ(P::GetCash(), 150);
  EXPECT_FALSE(AdsManager::instance()->*c.flag);
  EXPECT_EQ(TextAt("Canvas/InfoDialoge/Panel/Message"), "You received coins 50 cash");
  EXPECT_EQ(TextAt(In("TopBar/Cash")), "150");
  if (c.hasNeedCash) {
    EXPECT_FALSE(Active(In("NeedCash")));
  }
  Run(5);
  EXPECT_EQ(P::GetCash(), 150);
}

const ScreenCase kScreenCases[] = {
    {"LevelSelection", "Canvas/LevelSelection", AdsManager::kLevelSelection,
     &AdsManager::levelSelectionReward, false},
    {"CharacterSelection", "Canvas/CharacterSelection", AdsManager::kCharacterSelection,
     &AdsManager::characterSelectionReward, true},
    {"WeaponSelection", "Canvas/WeaponSelection", AdsManager::kGunSelection, &AdsManager::gunSelectionReward,
     true},
};
INSTANTIATE_TEST_SUITE_P(Screens, ScreenRewardTest, ::testing::ValuesIn(kScreenCases),
                         enginetest::CaseName());

}  // namespace
