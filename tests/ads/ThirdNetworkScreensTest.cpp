// The menu screens as the rewarded-video service reaches them: the third
// network's results call the screen active at that moment, and a flag-paid
// reward waits in the service, across scene loads, for its screen.
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "tests/ads/FakeAdNetworks.h"
#include "tests/engine/CaseName.h"
#include "tests/menus/MenuFixture.h"

using P = PlayerPrefsManager;

namespace {

class AdsScreensTest : public menustest::MenuFixture {
 protected:
  AdsScreensTest() {
    // The service goes on an object marked to outlive scene loads, since the tests call OpenMenus
    // after this point, one of them twice. Destroyed with a scene, it would lose a flag that is
    // still waiting.
    engine::GameObject* service = engine::GameObject::Create("Ads");
    service->AddComponent<AdsManager>();
    engine::GameObject::DontDestroyOnLoad(service);
    // Both placements are ready, so a request for the wrong one would show up in `shown` and not
    // just fail for want of a video.
    nets.third->ready = {{"video", true}, {"rewardedVideo", true}};
    Run(1);
  }
  std::string Message() { return TextAt("Canvas/InfoDialoge/Panel/Message"); }

  // As a member it is built before the constructor body runs, so the fakes are in place when
  // AdsManager is added.
  adstest::FakeNetworks nets;
};

struct ScreenCase {
  const char* name;
  const char* screen;  // the screen object to show; null for the main menu, always up
  void (AdsManager::*show)();
  const char* paidLine;  // null: none
};

class ThirdNetworkScreenTest : public AdsScreensTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ThirdNetworkScreenTest, FinishedPaysTheActiveScreenSkippedOrFailedRefusesAndAHiddenOneGetsNothing) {
  const ScreenCase& c = GetParam();
  OpenMenus();
  // The main menu's panel gives way to the screen under test, which makes that screen the active
  // one when the answer comes.
  if (c.screen) {
    At("Canvas/MainMenu/Panel")->SetActive(false);
    At(c.screen)->SetActive(true);
  }
  Run(1);
  AdsManager* ads = AdsManager::instance();
  (ads->*c.show)();
  ASSERT_EQ(nets.third->shown, std::vector<std::string>{"rewardedVideo"});
  // Emptied so that the last line checked below can only have been logged after the video was
  // shown.
  engine::Log::ClearTail();
  nets.third->Answer(ShowResult::Finished);
  EXPECT_EQ(P::GetCash(), 150);
  EXPECT_EQ(Message(), "You received coins 50 cash");
  if (c.paidLine) {
    EXPECT_EQ(engine::Log::Tail().back(), c.paidLine);
  }
  for (ShowResult refused : {ShowResult::Skipped, ShowResult::Failed}) {
    (ads->*c.show)();
    nets.third->Answer(refused);
    EXPECT_EQ(Message(), "No video found! Try again later.");
  }
  // A reward is 50 cash, so a refusal that paid after all would show here as 200.
  EXPECT_EQ(P::GetCash(), 150);
  if (!c.screen) return;
  (ads->*c.show)();
  At(c.screen)->SetActive(false);
  // The refusals above put their message in this dialog. It is closed by hand so that the final
  // check can tell whether the late answer opened it again.
  At("Canvas/InfoDialoge/Panel")->SetActive(false);
  nets.third->Answer(ShowResult::Finished);
  EXPECT_EQ(P::GetCash(), 150) << "dropped: the screen is no longer active";
  EXPECT_FALSE(Active("Canvas/InfoDialoge/Panel"));
}

const ScreenCase kScreens[] = {
    {"MainMenu", nullptr, &AdsManager::ShowThirdNetworkRewardedVideoForMainMenu, "Main Menu Handler"},
    {"LevelSelection", "Canvas/LevelSelection", &AdsManager::ShowThirdNetworkRewardedVideoForLevelSelection,
     "Level Selection Handler"},
    {"CharacterSelection", "Canvas/CharacterSelection",
     &AdsManager::ShowThirdNetworkRewardedVideoForCharacterSelectCoins, "Character Select Handler"},
    {"WeaponSelection", "Canvas/WeaponSelection", &AdsManager::ShowThirdNetworkRewardedVideoForGunSelectCoins,
     nullptr},
};
INSTANTIATE_TEST_SUITE_P(Screens, ThirdNetworkScreenTest, ::testing::ValuesIn(kScreens),
                         enginetest::CaseName());

TEST_F(AdsScreensTest, AFlagSetBeforeTheMenuSceneLoadsPaysThereOnceAndNotAgainOnTheNextLoad) {
  AdsManager::instance()->SetRewardFlag(AdsManager::kMainMenu);
  Run(3);  // no menu scene yet: the flag waits
  EXPECT_TRUE(AdsManager::instance()->mainMenuReward);
  OpenMenus();
  Run(1);
  EXPECT_EQ(P::GetCash(), 150);
  EXPECT_EQ(Message(), "You received coins 50 cash");
  // A second load of the menus gives a flag that was not cleared the chance to pay again, which
  // would make 200.
  OpenMenus();
  Run(3);
  EXPECT_EQ(P::GetCash(), 150);
}

}  // namespace
