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
  // Level `number` of campaign 1 in play, with its real reward and `fields`.
  void Play(int number = 1, json fields = json::object()) {
    std::vector<json> levels(12, Level());
    levels[static_cast<size_t>(number - 1)] = Level(std::move(fields));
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

// A skip's "Level Completed !" dialog comes first: the rating prompt due at
// that completion opens once the player has closed it, not stacked on it.
TEST_F(LevelOutcomeTest, TheRatingPromptWaitsForTheMessageDialogToClose) {
  GameStateManager::rateScreenCounter = 2;
  Play(1);
  Controller()->LevelFailed(3);
  RunSeconds(3.1f);
  Controller()->SkipTheLevel();
  Run(2);
  EXPECT_TRUE(Shown("InfoDialoge/Panel"));
  EXPECT_FALSE(Shown("RateScreen"));
  Click("InfoDialoge/Panel/Close");
  EXPECT_TRUE(Shown("RateScreen"));
}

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

// The first outcome asked for is the level's: what comes after it, however
// long the player waits, shows nothing and pays nothing.
struct Finality {
  const char* name;
  void (*first)(GameStateManager&);
  void (*second)(GameStateManager&);
  bool completed, failed, timesUp;
  int cash;
};

void WinAfterWait(GameStateManager& game) { game.LevelCompleted(5); }
void WinNow(GameStateManager& game) { game.LevelCompleted(); }
void DieAfterWait(GameStateManager& game) { game.LevelFailed(3); }
void FailNow(GameStateManager& game) { game.LevelFailed(); }
void RunOutOfTime(GameStateManager& game) { game.TimeFailed(); }
void EndSurvival(GameStateManager& game) { game.SurvivalComplete(3, 4); }

class OutcomeFinalityTest : public LevelOutcomeTest, public ::testing::WithParamInterface<Finality> {};

TEST_P(OutcomeFinalityTest, TheFirstOutcomeHolds) {
  const Finality& c = GetParam();
  P::SetLevelsOfStory_One(3);
  Play(3);
  c.first(*Controller());
  RunSeconds(1);
  c.second(*Controller());
  RunSeconds(10);
  c.second(*Controller());  // asked again once the first outcome's screen is up
  RunSeconds(10);
  EXPECT_EQ(Shown("LevelCompleted"), c.completed);
  EXPECT_EQ(Shown("LevelFailed"), c.failed);
  EXPECT_EQ(Shown("LevelFailed/Panel/TimesUp"), c.timesUp);
  EXPECT_EQ(P::GetCash(), c.cash);
  EXPECT_EQ(P::GetLevelsOfStory_One(), c.completed ? 4 : 3);
  EXPECT_FALSE(Shown("Hud/Pause"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeFinalityTest,
    ::testing::Values(Finality{"TimedOutThenEnemiesDown", RunOutOfTime, WinAfterWait, false, true, true, 100},
                      Finality{"TimedOutThenCompleted", RunOutOfTime, WinNow, false, true, true, 100},
                      Finality{"TimedOutThenDead", RunOutOfTime, DieAfterWait, false, true, true, 100},
                      Finality{"TimedOutThenSurvivalEnd", RunOutOfTime, EndSurvival, false, true, true, 100},
                      Finality{"DyingThenEnemiesDown", DieAfterWait, WinAfterWait, false, true, false, 100},
                      Finality{"FailedThenCompleted", FailNow, WinNow, false, true, false, 100},
                      Finality{"WinningThenDead", WinAfterWait, DieAfterWait, true, false, false, 250},
                      Finality{"WinningThenFailed", WinAfterWait, FailNow, true, false, false, 250},
                      Finality{"WinningThenTimedOut", WinAfterWait, RunOutOfTime, true, false, false, 250},
                      Finality{"SurvivalEndThenDead", EndSurvival, DieAfterWait, true, false, false, 220}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither the wait before an outcome screen nor the screen can be paused, and
// a resume reaching an ended level restarts neither its clock nor the game's.
struct NoPause {
  const char* name;
  void (*end)(GameStateManager&);
  float waited;  // seconds after the end before the pause and the resume
  float clockAfter;
};

class OutcomePauseTest : public LevelOutcomeTest, public ::testing::WithParamInterface<NoPause> {};

TEST_P(OutcomePauseTest, NoOutcomeIsPausedOrResumedIntoPlay) {
  Play(3, {{"useTime", true}, {"minutes", 2}, {"seconds", 0}});
  ASSERT_TRUE(Shown("Hud/Pause"));
  GetParam().end(*Controller());
  RunSeconds(GetParam().waited);
  EXPECT_FALSE(Shown("Hud/Pause"));
  const float clock = engine::Time::timeScale();
  Controller()->PauseGame();
  EXPECT_FALSE(Shown("PauseScreen"));
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), clock);
  Controller()->ResumeGame();
  EXPECT_FALSE(Controller()->timeCheck);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), GetParam().clockAfter);
  RunSeconds(200);
  EXPECT_FALSE(Shown("LevelFailed/Panel/TimesUp"));
}

INSTANTIATE_TEST_SUITE_P(Table, OutcomePauseTest,
                         ::testing::Values(NoPause{"DuringTheVictoryWait", WinAfterWait, 1, 1},
                                           NoPause{"OnTheCompletionScreen", WinAfterWait, 6, kStopped},
                                           NoPause{"DuringTheDeathWait", DieAfterWait, 1, 1},
                                           NoPause{"OnTheFailureScreen", DieAfterWait, 4, kStopped}),
                         [](const auto& info) { return std::string(info.param.name); });

// Paused first, then skipped by video from the pause screen: the resume
// closes the pause screen but leaves the completed level stopped.
TEST_F(LevelOutcomeTest, AResumeAfterASkipLeavesTheLevelStopped) {
  Play(3);
  Controller()->PauseGame();
  Controller()->SkipTheLevel();
  Controller()->ResumeGame();
  EXPECT_FALSE(Shown("PauseScreen"));
  EXPECT_FALSE(Controller()->timeCheck);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), kStopped);
  EXPECT_EQ(P::GetCash(), 250);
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

// The doubled reward of a survival end is its kills' pay, not the level's cash.
TEST_F(LevelOutcomeTest, DoublingASurvivalEndPaysItsKillsAgain) {
  Play(11);
  Controller()->levelCash = 0;
  Controller()->SurvivalComplete(2, 12);
  RunSeconds(2.1f);
  Controller()->DoubleTheReward();
  EXPECT_EQ(P::GetCash(), 100 + 2 * 360);
  EXPECT_EQ(TextOf("LevelCompleted/Panel/CashEarned"), "Cash earned : 720");
  Controller()->DoubleTheReward();  // a second reward from the service pays nothing more
  EXPECT_EQ(P::GetCash(), 100 + 2 * 360);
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

// A campaign-2 win opens no campaign-1 level, even when campaign 1's chosen
// level is its furthest open; Next goes on to campaign 2's next level.
TEST_F(LevelOutcomeTest, NextOnCampaignTwoCountsItsOwnLevel) {
  P::SetCurrentLevelOfStoryOne(4);
  P::SetLevelsOfStory_One(4);
  StartLevel({Level(), Level()}, 2, 2);
  Win();
  EXPECT_TRUE(Logged("level_complete_2"));
  EXPECT_EQ(P::GetCash(), 400);
  EXPECT_EQ(P::GetLevelsOfStory_One(), 4);
  EXPECT_EQ(P::GetLevelsOfStory_Two(), 0);
  Click("LevelCompleted/Panel/Next", 0);
  EXPECT_EQ(P::GetCurrentLevelOfStoryTwo(), 3);
  EXPECT_EQ(P::GetNext(), 2);
}

}  // namespace
