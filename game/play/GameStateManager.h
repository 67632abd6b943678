// The level controller: one per gameplay scene, reached through
// GameStateManager::instance(). It runs a level from the moment the active
// level's LevelManager announces itself until an outcome screen is shown:
// objective typing, the cut scene and its skip latch, the player's spawn, the
// time limit, pause, the sound and music switches, the message line, the
// outcomes and what they pay, and the outcome screens' buttons.
//
// How a gameplay scene is wired (both campaign scenes follow it):
//   - root "GameUI": a copy of templates/play/GameUI.json, the whole level
//     interface on the UI layer. It carries this controller (with the
//     AudioSource it plays winEffect, loseEffect and alarm on) and the HUD
//     registry PlayerUIManager, and holds every object they point at: "Hud"
//     (health, crosshair, hit marker, pain fade, timer bar, minimap, message
//     line, pause button, auto-fire switch), "ObjectiveScreen" (typed
//     objective, Play, Skip), "PauseScreen", "LevelCompleted", "LevelFailed"
//     (with the wait radial), "RateScreen", "InfoDialoge", "Loading" and the
//     click and music sources under "Audio". Place it as is; nothing in it
//     needs the scene's paths.
//   - root "GameManager": LevelLoader ("levels": the level trees in level
//     order, "gameData": "data/GameData.json", "navMeshSurface": the scene's
//     NavMeshSurface with "buildOnStart": false, built once the chosen tree
//     is active) and the EnemyManager.
//   - root "Levels": one inactive child per level ("Level1" ...), a
//     LevelManager on each. Its `playerInsPos` is the spawn marker inside the
//     tree; a cut scene's `storyCamera` and `storyPath` (a WaypointPathMover
//     whose onArrive calls GameStateManager.CutSceneCompleted) are in it.
//   - the player comes from GameData.playerPrefab at the spawn marker; its
//     death calls {"component": "GameStateManager", "method": "LevelFailed", "int": 3}.
// Mission objects call LevelCompleted(wait), SurvivalComplete(wait, kills)
// and SetObjectiveInGameplay(...) from code.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/LevelVideoRewards.h"
#include "game/play/InfoDialoge.h"
#include "game/play/LevelOutcome.h"
#include "game/profile/GameData.h"
#include "kit/platform/TypewriterText.h"

class LevelManager;
class SlidersScript;

class GameStateManager : public engine::Component, public LevelVideoRewards {
  ENGINE_TYPE(GameStateManager, engine::Component)
 public:
  // The outcome screens stop the game clock at this scale, not at 0.
  static constexpr float kStoppedTimeScale = 0.0000001f;
  static constexpr float kSecondsPerMinute = 59;  // a minute of the time limit
  static constexpr float kAlarmSeconds = 10;      // the warning sounds from here on
  static constexpr int kCashPerSurvivalKill = 30;

  // The scene's controller, or null when no scene has one.
  static GameStateManager* instance();
  static bool isGameRunning;
  static int rateScreenCounter;  // 1 when the program starts

  std::shared_ptr<const GameData> gameData;
  engine::Ref<InfoDialoge> infoDialoge;
  engine::Ref<engine::AudioSource> buttonAudioSource, bgMusicAudioSource;
  engine::Ref<engine::AudioSource> source;  // looked up on this object at start
  std::shared_ptr<const engine::AudioClip> winEffect, loseEffect, alarm;
  engine::Ref<kit::TypewriterText> objectiveText;
  engine::Ref<engine::GameObject> gameObjectiveScreen;
  engine::Ref<engine::GameObject> playButton, skipButton;
  engine::Ref<engine::GameObject> pauseButton, timeBar, gameplayScreen, miniMap, fadeImg, gamePauseScreen;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Text> objectiveDuringGameplay;
  engine::Ref<engine::Text> timesUpText;
  engine::Ref<engine::Toggle> ambientSound, ambientMusic;
  engine::Ref<SlidersScript> sensitivity;
  engine::Ref<LevelManager> currentActiveLevel;
  bool haveCutScene = false, useTimeLimit = false, useMinimap = false;
  float seconds = 59, minutes = 0;
  engine::Ref<engine::GameObject> playerSpawnPosition;
  engine::Ref<engine::GameObject> player;
  bool isSkippedCutScene = false;
  bool timeCheck = false;
  bool alarmCheck = false;
  float defaultLODValue = 1;
  int levelCash = 0, cashForCurrentLevel = 0;
  engine::Ref<engine::GameObject> levelCompletedScreen, gameRateScreen, levelFailScreen;
  engine::Ref<engine::Text> currentEarnedCash;
  engine::Ref<engine::GameObject> doubleRewardBtn, skipLevel, doubleReward;
  std::string canvasSceneName = "Menus";
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::Image> loadingRadial;
  engine::Ref<engine::Text> loadingText;
  std::shared_ptr<engine::AsyncOperation> ao;

  // Level start and the objective screen.
  void SetCurrentLevelObjective(LevelManager* currentLevel);
  void ShowSkipButton();
  void CutSceneCompleted();
  void SkipCutScene();
  void OkButton();
  void SpawnPlayer();

  // Time limit.
  void TimeDown();
  void TimeFailed();

  // Pause and settings.
  void PauseGame();
  void ResumeGame();
  void InitializeSettings();
  void TurnSound();
  void TurnMusic();
  void Set_AmbientSound();
  void Set_AmbientMusic();

  // The message line.
  void SetObjectiveInGameplay(const std::string& s);
  void SetObjectiveInGameplay(const std::string& s, float hideTime);
  void HideObjGPText();

  // Buttons that switch objects.
  void SetTrue(engine::GameObject* target);
  void SetFalse(engine::GameObject* target);
  void ToggleObject(engine::GameObject* target);

  // Outcomes. The waiting forms stop the timer at once and finish after
  // `time` seconds of game time. The first outcome asked for is the level's
  // (see LevelOutcome); later ones are refused.
  void LevelCompleted(float time);
  void LevelCompleted();
  void LevelFailed(int time);
  void LevelFailed();
  void SurvivalComplete(float time, int enemyKillCounter);
  // Sums are pinned at the int range: a bonus from content never wraps the reward.
  void CalculateCashForLevel(int c);
  int GetTotalCash() const;
  const LevelOutcome& outcome() const { return outcome_; }

  // Rewarded videos on the outcome screens.
  void DoubleRewardVideo();
  void DoubleTheReward() override;
  void GoogleRewardDouble() { DoubleTheReward(); }
  void SkipLevelWatchVideo();
  void SkipTheLevel() override;
  void GoogleRewardSkipLevel() { SkipTheLevel(); }
  void RewardedVideoFailed() override;

  // Outcome-screen buttons: each leaves the level.
  void RetryButton();
  void MainMenuButton();
  void LevelsButton();
  void NextButton();

  static void Describe(engine::TypeBuilder<GameStateManager>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine CompleteAfter(float time);
  engine::Routine FailAfter(float time);
  engine::Routine SurvivalEnd(float time, int enemyKillCounter);
  void StopPlay();
  void EndPlay();
  void Complete(int reward);
  void OfferRating();
  void ShowRatingWhenClear();
  void ShowObjectiveAndCash();
  void ShowCompletion(int reward);
  void ShowLoading();
  void LeaveWithNext(int next);
  void PollRewards();

  // A level pays, unlocks, counts and reports once per scene, however many
  // completions its victory rules, a skip or a survival end ask for.
  LevelOutcome outcome_;
  bool ratingDue_ = false;  // offered, waiting for the message dialog to close
};
