/*
 * Drives a level through its real interface to check the objective screen, cut scene, countdown,
 * pause, messages and sound switches. StartLevel builds the scene and runs its first frame; most
 * tests then press Play or call the controller directly, let frames pass and read what the
 * interface shows. Click also runs a frame and fails if the button is hidden, so a click doubles
 * as a check that the button was offered. The timed checks sit just before and just after the
 * moment something should change.
 */
#include <gtest/gtest.h>

#include "engine/core/Platform.h"
#include "engine/ui/Toggle.h"
#include "kit/player/PlayerController.h"
#include "tests/play/LevelFixture.h"

using namespace playtest;

namespace {

class GameStateManagerTest : public LevelFixture {};

TEST_F(GameStateManagerTest, ALevelWithoutACutSceneSpawnsThePlayerAndOffersPlayAtOnce) {
  StartLevel({Level({{"useTime", false}, {"cutSceneObjects", {"Levels/Level1/StoryCamera"}}})});
  EXPECT_TRUE(Shown("ObjectiveScreen"));
  EXPECT_TRUE(Shown("ObjectiveScreen/Play"));
  EXPECT_FALSE(Shown("ObjectiveScreen/Skip"));
  EXPECT_TRUE(Controller()->player);
  EXPECT_FALSE(At("Levels/Level1/Spawn")->activeSelf());
  EXPECT_FALSE(
      At("Levels/Level1/StoryCamera")->activeSelf());  // cut-scene objects go even without a cut scene
  // After three seconds the whole objective can be read, while the HUD stays hidden because play
  // still waits for the button.
  RunSeconds(3);
  EXPECT_EQ(TextOf("ObjectiveScreen/Objective"), "Eliminate the three guards at the outpost.");
  EXPECT_EQ(Controller()->levelCash, 100);
  EXPECT_FALSE(Shown("Hud"));

  Click("ObjectiveScreen/Play");
  EXPECT_FALSE(Shown("ObjectiveScreen"));
  EXPECT_TRUE(Shown("Hud"));
  EXPECT_TRUE(Shown("Hud/Pause"));
  EXPECT_FALSE(Shown("Hud/TimeBar"));
  EXPECT_TRUE(GameStateManager::isGameRunning);
}

// The skip button and the end of the cut scene share one latch: whichever
// comes first decides what the objective screen offers.
TEST_F(GameStateManagerTest, TheCutSceneLatch) {
  StartLevel({Level({{"haveCutScene", true}, {"storyCamera", "Levels/Level1/StoryCamera"}})});
  EXPECT_FALSE(Controller()->player);  // the player comes with play
  // The skip button is due four seconds in, so the checks fall at about 3.9 s and 4.1 s.
  RunSeconds(3.9f);
  EXPECT_FALSE(Shown("ObjectiveScreen/Skip"));
  RunSeconds(0.2f);
  EXPECT_TRUE(Shown("ObjectiveScreen/Skip"));
  Controller()->CutSceneCompleted();  // the path ends after the skip button came
  EXPECT_FALSE(Shown("ObjectiveScreen/Play"));
  // Skipping is what brings up Play here, since the end of the path did not; the click on Play
  // further down would fail without it.
  Click("ObjectiveScreen/Skip");
  EXPECT_FALSE(Shown("ObjectiveScreen/Skip"));
  engine::Platform::SetLodBias(3);  // as the cut scene's path mover may raise it
  Click("ObjectiveScreen/Play");
  EXPECT_TRUE(Controller()->player);
  EXPECT_FALSE(At("Levels/Level1/StoryCamera")->activeSelf());
  EXPECT_FLOAT_EQ(engine::Platform::LodBias(), 1);
  EXPECT_TRUE(Shown("FadeImg"));  // the cut to the player's view fades in
  RunSeconds(0.45f);
  EXPECT_FALSE(Shown("FadeImg"));
}

TEST_F(GameStateManagerTest, ACutSceneThatMustBeWatchedOffersPlayOnlyAtItsEnd) {
  StartLevel({Level({{"haveCutScene", true}, {"mustWatch", true}})});
  RunSeconds(30);
  EXPECT_FALSE(Shown("ObjectiveScreen/Skip"));
  EXPECT_FALSE(Shown("ObjectiveScreen/Play"));
  Controller()->CutSceneCompleted();
  EXPECT_TRUE(Shown("ObjectiveScreen/Play"));
  // The latch in the other direction: the end of the scene came first, so a late skip button is
  // ignored.
  Controller()->ShowSkipButton();
  EXPECT_FALSE(Shown("ObjectiveScreen/Skip"));
}

struct Readout {
  const char* name;
  float minutes, seconds;
  // At least 1, since the click that starts play already uses one frame.
  int frames;  // of 1/60 s after play starts
  const char* shown;
};

class TimerReadoutTest : public LevelFixture, public ::testing::WithParamInterface<Readout> {};

TEST_P(TimerReadoutTest, ShowsMinutesAndWholeSeconds) {
  const Readout& r = GetParam();
  StartLevel({Level({{"minutes", r.minutes}, {"seconds", r.seconds}})});
  Click("ObjectiveScreen/Play");  // the click's own frame counts down once
  Run(r.frames - 1);
  EXPECT_TRUE(Shown("Hud/TimeBar"));
  EXPECT_EQ(TextOf("Hud/TimeBar/Text"), r.shown);
}

// Seconds are cut down, not rounded: 29.98 less one frame is about 29.96 and reads 29, and 30 less
// one frame already reads 29. In the two-minute rows the first frame gives 1 minute 59 s and the
// second leaves 58.98, so "01:58"; sixty frames later 57.98 remains, so "01:57".
INSTANTIATE_TEST_SUITE_P(Table, TimerReadoutTest,
                         ::testing::Values(Readout{"OneMinuteAndAlmostThirty", 1, 29.98f, 1, "01:29"},
                                           Readout{"NineSecondsAndABit", 0, 9.4f, 1, "00:09"},
                                           Readout{"TwelveMinutes", 12, 30, 1, "12:29"},
                                           // The first frame turns the empty seconds into a 59-second minute.
                                           Readout{"TwoMinutesTurnOverFirst", 2, 0, 2, "01:58"},
                                           Readout{"AMinuteLaterStill", 2, 0, 2 + 60, "01:57"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStateManagerTest, TheTimeLimitWarnsAtTenSecondsAndFailsAtZero) {
  StartLevel({Level({{"minutes", 1}, {"seconds", 12}})});  // 12 + 59 s
  Click("ObjectiveScreen/Play");
  // The limit is 71 s. After 60.5 s about 10.5 s remain and the alarm is silent; one second later
  // about 9.5 s remain, and it has sounded once. Another 9.3 s leave about 0.2 s, so the level
  // fails only within the last 0.3 s step.
  RunSeconds(60.5f);
  EXPECT_EQ(Played("time_alarm"), 0);
  RunSeconds(1);
  EXPECT_EQ(Played("time_alarm"), 1);
  EXPECT_EQ(TextOf("Hud/TimeBar/Text"), "00:09");
  RunSeconds(9.3f);
  EXPECT_FALSE(Shown("LevelFailed"));
  EXPECT_EQ(Played("level_lost"), 0);
  RunSeconds(0.3f);
  EXPECT_TRUE(Shown("LevelFailed"));
  EXPECT_EQ(Played("time_alarm"), 1);
  EXPECT_EQ(Played("level_lost"), 1);
  EXPECT_TRUE(Shown("LevelFailed/Panel/TimesUp"));
  EXPECT_EQ(TextOf("LevelFailed/Panel/TimesUp"), "Time Over.");
  EXPECT_EQ(TextOf("Hud/TimeBar/Text"), "00:00");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);  // play goes on behind the screen
  EXPECT_EQ(P::GetCash(), 100);
  // The count stays at zero instead of running on below it.
  RunSeconds(2);
  EXPECT_EQ(TextOf("Hud/TimeBar/Text"), "00:00");
}

TEST_F(GameStateManagerTest, PauseHoldsTheCountAndResumeStartsItEvenBeforePlay) {
  StartLevel({Level({{"seconds", 30}})});
  GameStateManager* gsm = Controller();
  gsm->ResumeGame();  // from the objective screen: the count starts
  RunSeconds(5);
  // The tolerance of 0.05 s is three frames, enough for the extra frame that a click runs.
  EXPECT_NEAR(gsm->seconds, 25, 0.05);
  gsm->PauseGame();
  EXPECT_TRUE(Shown("PauseScreen"));
  EXPECT_FALSE(GameStateManager::isGameRunning);
  // Frames keep running during the pause; only the count stands still.
  RunSeconds(5);
  EXPECT_NEAR(gsm->seconds, 25, 0.05);
  Click("PauseScreen/Panel/Resume");
  EXPECT_FALSE(Shown("PauseScreen"));
  EXPECT_TRUE(GameStateManager::isGameRunning);
  RunSeconds(5);
  EXPECT_NEAR(gsm->seconds, 20, 0.05);
}

// A hide scheduled by one message is never called off: it hides a later one too.
TEST_F(GameStateManagerTest, AnEarlierHideTakesALaterMessageAway) {
  StartLevel({Level()});
  Click("ObjectiveScreen/Play");
  Controller()->SetObjectiveInGameplay("Find the key", 5);
  RunSeconds(1);
  Controller()->SetObjectiveInGameplay("Free the hostage", 5);
  EXPECT_EQ(TextOf("Hud/Message"), "Free the hostage");
  // The first message's hide is due at 5 s and the second's at 6 s. These steps look at 4.95 s and
  // 5.05 s, so the second message goes after about 4 s instead of its own 5.
  RunSeconds(3.95f);
  EXPECT_TRUE(Shown("Hud/Message"));
  RunSeconds(0.1f);
  EXPECT_FALSE(Shown("Hud/Message"));
  EXPECT_EQ(TextOf("Hud/Message"), "");
  RunSeconds(1);  // the second message's own hide has gone by too
  // Without a duration no hide is scheduled, and both earlier ones have already run, so nothing
  // takes this message away.
  Controller()->SetObjectiveInGameplay("Stays");
  RunSeconds(10);
  EXPECT_TRUE(Shown("Hud/Message"));
}

TEST_F(GameStateManagerTest, TheSoundAndMusicSwitchesFollowAndWriteTheProfile) {
  // Set before the level is built, because the switches and audio objects take their first state
  // from the profile.
  P::SetAmbientMusic(P::kNo);
  StartLevel({Level()});
  auto* sound = At("GameUI/PauseScreen/Panel/Sound")->GetComponent<engine::Toggle>();
  auto* music = At("GameUI/PauseScreen/Panel/Music")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(sound->isOn());
  EXPECT_FALSE(music->isOn());
  EXPECT_TRUE(At("GameUI/Audio/ButtonClick")->activeSelf());
  EXPECT_FALSE(At("GameUI/Audio/Music")->activeSelf());
  Controller()->PauseGame();
  Run(1);
  // The two switches start in opposite states, so one click on each tests turning off and turning
  // on, in the profile and on the audio objects.
  sound->Click();
  music->Click();
  EXPECT_EQ(P::GetAmbientSound(), P::kNo);
  EXPECT_EQ(P::GetAmbientMusic(), P::kYes);
  EXPECT_FALSE(At("GameUI/Audio/ButtonClick")->activeSelf());
  EXPECT_TRUE(At("GameUI/Audio/Music")->activeSelf());
}

}  // namespace
