#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "tests/engine/CaseName.h"
#include "tests/profile/ProfileFixture.h"

namespace {

class AdsManagerTest : public profiletest::ProfileFixture {
 protected:
  AdsManager* Service(const char* name = "Ads") {
    return engine::GameObject::Create(name)->AddComponent<AdsManager>();
  }
};

TEST_F(AdsManagerTest, TheFirstServiceStaysAndLaterOnesDestroyThemselves) {
  AdsManager* first = Service("First");
  Service("Second");
  Run(1);
  EXPECT_EQ(AdsManager::instance(), first);
  EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
  EXPECT_TRUE(first->testMode);
}

TEST_F(AdsManagerTest, EveryFlagIsClearAfterTheStartStep) {
  AdsManager* ads = Service();
  for (int code = 2; code <= 7; ++code) ads->SetRewardFlag(code);
  Run(1);
  for (bool AdsManager::*flag : {&AdsManager::mainMenuReward, &AdsManager::levelSelectionReward,
                                 &AdsManager::characterSelectionReward, &AdsManager::gunSelectionReward,
                                 &AdsManager::doubleReward, &AdsManager::skipLevel})
    EXPECT_FALSE(ads->*flag);
}

struct FlagCase {
  const char* name;
  int purpose;
  bool AdsManager::*flag;  // null: no flag
};

class RewardFlagTest : public AdsManagerTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(RewardFlagTest, APurposeCodeSetsItsOwnFlagOnlyAndPaysOnce) {
  AdsManager* ads = Service();
  Run(1);
  ads->SetRewardFlag(GetParam().purpose);
  int set = 0;
  for (bool AdsManager::*flag : {&AdsManager::mainMenuReward, &AdsManager::levelSelectionReward,
                                 &AdsManager::characterSelectionReward, &AdsManager::gunSelectionReward,
                                 &AdsManager::doubleReward, &AdsManager::skipLevel})
    set += ads->*flag ? 1 : 0;
  EXPECT_EQ(set, GetParam().flag ? 1 : 0);
  if (!GetParam().flag) return;
  EXPECT_TRUE(AdsManager::TakeReward(GetParam().flag));
  EXPECT_FALSE(AdsManager::TakeReward(GetParam().flag));
}

const FlagCase kFlagCases[] = {
    {"SkipLevel", 2, &AdsManager::skipLevel},
    {"DoubleReward", 3, &AdsManager::doubleReward},
    {"CharacterSelection", 4, &AdsManager::characterSelectionReward},
    {"MainMenu", 5, &AdsManager::mainMenuReward},
    {"LevelSelection", 6, &AdsManager::levelSelectionReward},
    {"GunSelection", 7, &AdsManager::gunSelectionReward},
    {"UnknownCode", 8, nullptr},
    {"NegativeCode", -1, nullptr},
};
INSTANTIATE_TEST_SUITE_P(Codes, RewardFlagTest, ::testing::ValuesIn(kFlagCases), enginetest::CaseName());

TEST_F(AdsManagerTest, ARequestUsesTheFirstNetworkWithAVideoElseEndsInNoVideo) {
  int noVideo = 0;
  auto refuse = [&noVideo] { ++noVideo; };
  AdsManager::RequestRewardedVideo(AdsManager::kThirdNetworkFirst, 5,
                                   &AdsManager::ShowThirdNetworkRewardedVideoForMainMenu, refuse);
  EXPECT_EQ(noVideo, 1);  // no service at all
  EXPECT_FALSE(AdsManager::TakeReward(&AdsManager::mainMenuReward));
  AdsManager* ads = Service();
  Run(1);
  AdsManager::RequestRewardedVideo(AdsManager::kAudienceNetworkFirst, 4,
                                   &AdsManager::ShowThirdNetworkRewardedVideoForCharacterSelectCoins, refuse);
  EXPECT_EQ(noVideo, 2);  // no network has a video in this build
  ads->isFbRewardedVideoLoaded = true;
  AdsManager::RequestRewardedVideo(AdsManager::kThirdNetworkFirst, 7,
                                   &AdsManager::ShowThirdNetworkRewardedVideoForGunSelectCoins, refuse);
  EXPECT_EQ(noVideo, 2);
  EXPECT_EQ(ads->fbRewardPurpose, 7);
  EXPECT_FALSE(ads->IsFacebookRewardedVideoAvailable());  // shown: the next one is not loaded yet
}

}  // namespace
