// The level's two video offers through the real service and each network
// alone: AdMob and Audience Network pay through the flag the controller polls,
// the third network calls the controller at once. Either way one video pays
// once, however often its network reports it.
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "tests/ads/FakeAdNetworks.h"
#include "tests/engine/CaseName.h"
#include "tests/play/LevelFixture.h"

using namespace playtest;

namespace {

using C = RewardedVideoAdCallbacks;

enum class Network { Third, Audience, AdMob };

struct OfferCase {
  const char* name;
  Network network;
  bool skip;  // the failure screen's skip, else the completion screen's doubling
};

class LevelVideoOfferTest : public LevelFixture, public ::testing::WithParamInterface<OfferCase> {
 protected:
  void SetUp() override {
    std::vector<json> levels(12, Level());
    StartLevel(levels, 1);
    Click("ObjectiveScreen/Play");
    engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
    Run(1);
  }
  void Offer(Network network) {
    nets.third->ready = {{"video", network == Network::Third}, {"rewardedVideo", network == Network::Third}};
    if (network == Network::Audience) nets.audience->Fill();
    if (network == Network::AdMob) nets.admob->Fill();
  }
  // The shown video pays as its network reports it.
  void Pay(Network network) {
    if (network == Network::Third) nets.third->Answer(ShowResult::Finished);
    if (network == Network::Audience) nets.audience->made.front()->Raise(&C::didClose);
    if (network == Network::AdMob) nets.admob->OnAdRewarded.Raise({10, "coins"});
    Run(1);
  }

  adstest::FakeNetworks nets;
};

TEST_P(LevelVideoOfferTest, AWatchedVideoPaysTheOfferOnce) {
  const OfferCase& c = GetParam();
  if (c.skip) {
    Controller()->LevelFailed(3);
  } else {
    Controller()->LevelCompleted(5);
  }
  RunSeconds(5.1f);
  ASSERT_EQ(P::GetCash(), c.skip ? 100 : 200);
  Offer(c.network);
  if (c.skip) {
    Click("LevelFailed/Panel/SkipLevel/Button");
  } else {
    Click("LevelCompleted/Panel/DoubleReward/Button");
  }
  EXPECT_EQ(P::GetCash(), c.skip ? 100 : 200) << "nothing is paid before the video ends";
  Pay(c.network);
  Pay(c.network);  // reported twice
  EXPECT_EQ(P::GetCash(), c.skip ? 200 : 300);
  EXPECT_EQ(TextOf("LevelCompleted/Panel/CashEarned"), c.skip ? "Cash earned : 100" : "Cash earned : 200");
  EXPECT_EQ(TextOf("InfoDialoge/Panel/Message"), c.skip ? "Level Completed !" : "Doubled the reward");
  EXPECT_EQ(P::GetLevelsOfStory_One(), 2);
  EXPECT_TRUE(Shown("LevelCompleted"));
  EXPECT_FALSE(AdsManager::instance()->skipLevel || AdsManager::instance()->doubleReward);
}

const OfferCase kOffers[] = {
    {"SkipByThirdNetwork", Network::Third, true},
    {"SkipByAudienceNetwork", Network::Audience, true},
    {"SkipByAdMob", Network::AdMob, true},
    {"DoubleByThirdNetwork", Network::Third, false},
    {"DoubleByAudienceNetwork", Network::Audience, false},
    {"DoubleByAdMob", Network::AdMob, false},
};
INSTANTIATE_TEST_SUITE_P(Networks, LevelVideoOfferTest, ::testing::ValuesIn(kOffers), enginetest::CaseName());

}  // namespace
