#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "tests/play/LevelFixture.h"

using namespace playtest;

namespace {

constexpr float kStopped = 0.0000001f;

class LevelOutcomeTest : public LevelFixture {
 protected:
  // Level `number` of campaign 1 in play, with its real reward.
  void Play(int number = 1) {
    std::vector<json> levels(12, Level());
    StartLevel(levels, number);
    Click("ObjectiveScreen/Play");
  }
  void Win() {
    Controller()->LevelCompleted(5);
    RunSeconds(5.1f);
  }
};

TEST_F(LevelOutcomeTest, AWonLevelPaysUnlocksAndStopsTheClockAfterItsWait) {
  Play(1);
  Controller()->LevelCompleted(5);
  EXPECT_FALSE(GameStateManager::isGameRunning);
  EXPECT_FALSE(Controller()->timeCheck);
  RunSeconds(4.9f);
  EXPECT_FALSE(Shown("LevelCompleted"));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown("LevelCompleted"));
  EXPECT_EQ(TextOf("LevelCompleted/Panel/CashEarned"), "Cash earned : 100");
  EXPECT_EQ(P::GetCash(), 200);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kStopped);
  EXPECT_FALSE(Shown("RateScreen"));  // the first completion of a run
  EXPECT_TRUE(Logged("level_complete_1"));
  EXPECT_EQ(GameStateManager::rateScreenCounter, 2);
  EXPECT_EQ(Played("level_won"), 1);
}

// Two kills by one blast, or a barrel after the last enemy, ask twice: the
// level pays, unlocks, counts and reports once.
TEST_F(LevelOutcomeTest, ALevelCompletedTwicePaysOnce) {
  Play(1);
  Controller()->LevelCompleted(5);
  Controller()->LevelCompleted(5);
  RunSeconds(6);
  Controller()->LevelCompleted();
  EXPECT_EQ(P::GetCash(), 200);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 2);
  EXPECT_EQ(GameStateManager::rateScreenCounter, 2);
}

TEST_F(LevelOutcomeTest, ReplayingAnEarlierLevelPaysButUnlocksNothing) {
  P::SetLevelsOfStory_One(4);
  Play(3);
  Win();
  EXPECT_EQ(P::GetCash(), 250);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 4);
  EXPECT_EQ(TextOf("LevelCompleted/Panel/CashEarned"), "Cash earned : 150");
}

struct Rating {
  const char* name;
  int counter, rateGame;
  bool offered;
};

class RatingPromptTest : public LevelOutcomeTest, public ::testing::WithParamInterface<Rating> {};

// The counter starts at 1 and is read before it grows: the prompt comes at
// the 2nd, 4th ... completion of a run, until the player has rated.
TEST_P(RatingPromptTest, ComesAtEverySecondCompletionOfARun) {
  GameStateManager::rateScreenCounter = GetParam().counter;
  P::SetRateGame(GetParam().rateGame);
  Play(1);
  Win();
  EXPECT_EQ(Shown("RateScreen"), GetParam().offered);
  EXPECT_EQ(GameStateManager::rateScreenCounter, GetParam().counter + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, RatingPromptTest,
                         ::testing::Values(Rating{"First", 1, 0, false}, Rating{"Second", 2, 0, true},
                                           Rating{"Third", 3, 0, false},
                                           Rating{"FourthAfterRating", 4, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bonus from scene content adds to the reward; a huge one is pinned at the
// int range instead of wrapping into a negative payment.
TEST_F(LevelOutcomeTest, TheCollectedBonusJoinsTheRewardWithoutWrapping) {
  Play(1);
  Controller()->CalculateCashForLevel(25);
  Win();
  EXPECT_EQ(TextOf("LevelCompleted/Panel/CashEarned"), "Cash earned : 125");
  EXPECT_EQ(P::GetCash(), 225);
  Controller()->CalculateCashForLevel(INT_MAX);
  EXPECT_EQ(Controller()->GetTotalCash(), INT_MAX);
}

TEST_F(LevelOutcomeTest, DoublingByVideoPaysTheRewardASecondTime) {
  Play(3);
  Win();
  Controller()->DoubleTheReward();
  EXPECT_EQ(P::GetCash(), 400);
  EXPECT_EQ(TextOf("LevelCompleted/Panel/CashEarned"), "Cash earned : 300");
  EXPECT_FALSE(Shown("LevelCompleted/Panel/DoubleReward/Button"));
  EXPECT_EQ(TextOf("InfoDialoge/Panel/Message"), "Doubled the reward");
  Click("InfoDialoge/Panel/Close");
  EXPECT_FALSE(Shown("LevelCompleted/Panel/DoubleReward"));
}

TEST_F(LevelOutcomeTest, WithoutAVideoTheOfferEndsInAMessageAndPaysNothing) {
  Play(1);
  Win();
  Click("LevelCompleted/Panel/DoubleReward/Button");
  EXPECT_EQ(TextOf("InfoDialoge/Panel/Message"), "Video Failed to load");
  Click("InfoDialoge/Panel/Close");
  EXPECT_FALSE(Shown("LevelCompleted/Panel/DoubleReward"));
  EXPECT_EQ(P::GetCash(), 200);
  Controller()->RewardedVideoFailed();
  EXPECT_EQ(TextOf("InfoDialoge/Panel/Message"), "No video found! Try again later.");
}

// The flag-paying networks set the service's flag; the controller takes it
// in its next frame and pays once.
TEST_F(LevelOutcomeTest, TheServicesRewardFlagsArePolledAndClearedEveryFrame) {
  Play(1);
  auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
  Run(1);
  ASSERT_EQ(AdsManager::instance(), ads);
  Controller()->LevelFailed(3);
  RunSeconds(3.1f);
  ads->SetRewardFlag(AdsManager::kSkipLevel);
  Run(1);
  EXPECT_FALSE(ads->skipLevel);
  EXPECT_EQ(P::GetCash(), 200);
  ads->SetRewardFlag(AdsManager::kDoubleReward);
  Run(2);
  EXPECT_FALSE(ads->doubleReward);
  EXPECT_EQ(P::GetCash(), 300);
}

TEST_F(LevelOutcomeTest, SkippingAFailedLevelCompletesItAndClosesTheOtherScreens) {
  Play(1);
  Controller()->LevelFailed(3);
  RunSeconds(3.1f);
  Controller()->SkipTheLevel();
  EXPECT_EQ(TextOf("InfoDialoge/Panel/Message"), "Level Completed !");
  EXPECT_TRUE(Shown("LevelCompleted"));
  EXPECT_EQ(P::GetCash(), 200);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 2);
  Click("InfoDialoge/Panel/Close");
  EXPECT_FALSE(Shown("LevelFailed"));
  EXPECT_FALSE(Shown("LevelFailed/Panel/SkipLevel"));
  EXPECT_TRUE(Shown("LevelCompleted"));
  Controller()->SkipTheLevel();  // a second skip of the same level pays nothing more
  EXPECT_EQ(P::GetCash(), 200);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 2);
}

TEST_F(LevelOutcomeTest, DeathShowsTheFailureScreenThreeSecondsLaterAndPaysNothing) {
  Play(2);
  Controller()->LevelFailed(3);
  EXPECT_FALSE(GameStateManager::isGameRunning);
  RunSeconds(2.9f);
  EXPECT_FALSE(Shown("LevelFailed"));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown("LevelFailed"));
  EXPECT_FALSE(Shown("LevelFailed/Panel/TimesUp"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kStopped);
  EXPECT_EQ(P::GetCash(), 100);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 1);
  EXPECT_TRUE(Logged("level_fail_1"));
}

// Whichever outcome comes first stops the clock at 1e-7, so a death late in
// the victory wait practically never fails the level; neither outcome checks
// the other, so a failure that arrives anyway shows over the completion.
TEST_F(LevelOutcomeTest, ADeathDuringTheVictoryWaitWaitsBehindTheStoppedClock) {
  Play(1);
  Controller()->LevelCompleted(5);
  RunSeconds(4.5f);
  Controller()->LevelFailed(3);
  RunSeconds(30);
  EXPECT_TRUE(Shown("LevelCompleted"));
  EXPECT_FALSE(Shown("LevelFailed"));
  Controller()->LevelFailed();
  EXPECT_TRUE(Shown("LevelCompleted"));
  EXPECT_TRUE(Shown("LevelFailed"));
  EXPECT_EQ(P::GetCash(), 200);
}

// A survival end pays its kills once and, like a won level, opens the next
// level only when it was the furthest one open: Last Stand ended by its kill
// target must not leave Headquarters locked for ever.
struct SurvivalEnd {
  const char* name;
  int levelsOpen;
  int levelsOpenAfter;
};

class SurvivalEndTest : public LevelOutcomeTest, public ::testing::WithParamInterface<SurvivalEnd> {};

TEST_P(SurvivalEndTest, PaysThirtyAKillOnceAndOpensTheNextLevelFromTheFurthest) {
  P::SetLevelsOfStory_One(GetParam().levelsOpen);
  Play(11);
  Controller()->SurvivalComplete(2, 12);
  Controller()->SurvivalComplete(2, 12);
  RunSeconds(2.1f);
  EXPECT_EQ(TextOf("LevelCompleted/Panel/CashEarned"), "Cash earned : 360");
  EXPECT_EQ(P::GetCash(), 460);
  EXPECT_EQ(P::GetLevelsOfStory_One(), GetParam().levelsOpenAfter);
  EXPECT_FALSE(Logged("level_complete_1"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kStopped);
}

INSTANTIATE_TEST_SUITE_P(Table, SurvivalEndTest,
                         ::testing::Values(SurvivalEnd{"Furthest", 11, 12}, SurvivalEnd{"Replayed", 12, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Leave {
  const char* name;
  const char* button;
  int next;
  int levelAfter;  // "CurrentLevelOfStoryOne" after level 5
};

class OutcomeButtonTest : public LevelOutcomeTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(OutcomeButtonTest, WritesTheProfileAndLoadsTheMenus) {
  const Leave& leave = GetParam();
  Play(5);
  Win();
  Click(std::string("LevelCompleted/Panel/") + leave.button, 0);
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(P::GetNext(), leave.next);
  EXPECT_EQ(P::GetCurrentLevelOfStoryOne(), leave.levelAfter);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  Run(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Menus");
}

INSTANTIATE_TEST_SUITE_P(Table, OutcomeButtonTest,
                         ::testing::Values(Leave{"Next", "Next", 2, 6}, Leave{"Levels", "Levels", 3, 5},
                                           Leave{"MainMenu", "MainMenu", 0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelOutcomeTest, NextOnCampaignTwoCountsItsOwnLevel) {
  P::SetCurrentLevelOfStoryOne(4);
  P::SetLevelsOfStory_One(4);
  StartLevel({Level(), Level()}, 2, 2);
  Win();
  EXPECT_TRUE(Logged("level_complete_2"));
  EXPECT_EQ(P::GetCash(), 400);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 5);  // the unlock reads campaign 1's keys whatever the campaign
  EXPECT_EQ(P::GetLevelsOfStory_Two(), 0);
  Click("LevelCompleted/Panel/Next", 0);
  EXPECT_EQ(P::GetCurrentLevelOfStoryTwo(), 3);
  EXPECT_EQ(P::GetNext(), 2);
}

}  // namespace
