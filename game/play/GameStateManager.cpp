/*
 * Drives one level from its objective screen to its outcome screen and on to the next scene load.
 * SetCurrentLevelObjective copies the level's settings, OkButton starts play, and from then on
 * Update counts the time down and collects video rewards. An ending must first be accepted by
 * outcome_ before anything is paid or shown; a win, a survival end and a skip then meet in
 * Complete, which stores unlock and cash and brings up the screen. Pausing and most endings change
 * the game's time scale, so the buttons that leave go through ShowLoading, which sets it back to
 * 1.
 */
#include "game/play/GameStateManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/play/EnemyManager.h"
#include "game/play/LevelEvents.h"
#include "game/play/LevelManager.h"
#include "game/profile/PlayerPrefsManager.h"
#include "game/ui/SlidersScript.h"
#include "kit/platform/Minimap.h"
#include "kit/player/PlayerController.h"

using Prefs = PlayerPrefsManager;

// Static, so the value outlives the controller and its scene. OkButton and ResumeGame raise it;
// PauseGame and StopPlay lower it.
bool GameStateManager::isGameRunning = false;
// Counts wins across scenes for the rating prompt. It starts at 1 and OfferRating wants an even
// value, so the first win after program start shows no prompt and the second can.
int GameStateManager::rateScreenCounter = 1;

namespace {
// A function-local static is built on first use, so the reference is ready however early
// instance() is called.
engine::Ref<GameStateManager>& TheController() {
  static engine::Ref<GameStateManager> current;
  return current;
}

// Tolerates an empty reference, so a screen or button left unwired in the scene is skipped.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Sums of profile and content values, pinned at the int range rather than wrapping.
int PinnedSum(long long a, long long b) {
  // The sum is made in long long and only then narrowed: 2147483647 + 1 gives 2147483647 instead
  // of overflowing.
  return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}
int OneMore(int value) { return PinnedSum(value, 1); }

// Winning campaign 1's furthest level open opens the one after it; replays
// open nothing. A campaign-2 win leaves campaign 1's count alone: it goes on
// to campaign 2's next level through Next.
void UnlockNextIfFurthest() {
  if (Prefs::GetMap() != 1) return;
  // With level 4 current and 4 open, 5 become open; with level 2 current and 4 open, nothing
  // changes. This reads the current level, so it has to run before NextButton moves that number
  // on.
  if (Prefs::GetCurrentLevelOfStoryOne() == Prefs::GetLevelsOfStory_One())
    Prefs::SetLevelsOfStory_One(OneMore(Prefs::GetLevelsOfStory_One()));
}

// "2" for 2, "2.5" for 2.5: the number as a designer wrote it.
std::string PlainNumber(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// The text and the number that decides the padding come separately, so TimeDown can print floored
// seconds while testing the raw ones: 9.7 prints "09" and 10.2 prints "10".
std::string TwoDigits(const std::string& number, float value) { return value < 10 ? "0" + number : number; }

const std::string kCashEarned = "Cash earned : ";
}  // namespace

GameStateManager* GameStateManager::instance() { return TheController().Get(); }

void GameStateManager::Awake() {
  TheController().Reset(this);
  // The third video network's results reach the level through this.
  LevelVideoRewards::Install(*this);
}

// Runs on every enable: it re-reads the stored switches and re-arms the cut scene latch. The LOD
// bias noted here is the one OkButton puts back after a cut scene.
void GameStateManager::OnEnable() {
  InitializeSettings();
  isSkippedCutScene = false;
  defaultLODValue = engine::Platform::LodBias();
}

// Hides the play interface until OkButton shows it, and keeps TimeDown idle through timeCheck. It
// touches none of the level settings that SetCurrentLevelObjective fills in.
void GameStateManager::Start() {
  timeCheck = false;
  source.Reset(GetComponent<engine::AudioSource>());
  SetActive(timeBar, false);
  SetActive(pauseButton, false);
  SetActive(gameplayScreen, false);
}

// The countdown goes first, so a time-out is put to outcome_ before a reward collected in the same
// frame. The rating check is repeated here because a prompt held back by the message dialog has to
// appear once that dialog closes.
void GameStateManager::Update() {
  if (useTimeLimit) TimeDown();
  PollRewards();
  ShowRatingWhenClear();
}

// Takes over a level's settings and opens the objective screen. A null level only resets the time
// scale and clears currentActiveLevel; the earlier settings stay.
void GameStateManager::SetCurrentLevelObjective(LevelManager* currentLevel) {
  engine::Time::SetTimeScale(1);
  currentActiveLevel.Reset(currentLevel);
  if (!currentLevel) return;
  haveCutScene = currentLevel->haveCutScene;
  useTimeLimit = currentLevel->TimeLimited();
  // The countdown works on the controller's own seconds and minutes, so the level's configured
  // limit is not used up by TimeDown.
  seconds = currentLevel->seconds;
  minutes = currentLevel->minutes;
  useMinimap = currentLevel->useMinimap;
  playerSpawnPosition = currentLevel->playerInsPos;
  SetActive(gameObjectiveScreen, true);
  ShowObjectiveAndCash();
  // Without a cut scene the player is spawned and Play offered at once. With one, the spawn waits
  // for OkButton, which tests the same flag so that the player is spawned in just one of the two
  // places.
  if (!haveCutScene) {
    currentLevel->CutSceneCompleted();
    SpawnPlayer();
    SetActive(playButton, true);
    return;
  }
  // A level marked mustWatch gets no skip button; its Play button comes from CutSceneCompleted.
  if (!currentLevel->mustWatch) Invoke("ShowSkipButton", static_cast<float>(currentLevel->cutSceneSkipTime));
}

void GameStateManager::ShowObjectiveAndCash() {
  if (!gameData) return;
  const int map = Prefs::GetMap();
  if (map != 1 && map != 2) return;
  // Stored level numbers start at 1 and the lists at 0, so level 3 reads entry 2.
  const int index = play::StoredLevelNumber(map) - 1;
  const auto& objectives = map == 1 ? gameData->levelObjectives_StoryOne : gameData->levelObjectives_StoryTwo;
  const auto& cash = map == 1 ? gameData->levelCash_StoryOne : gameData->levelCash_StoryTwo;
  // Text and cash are looked up separately, so a list too short for this level leaves just its own
  // value unchanged; levelCash then keeps what it had, 0 in a fresh controller.
  if (auto objective = GameData::At(objectives, index); objective && objectiveText)
    objectiveText->TypeText(*objective);
  if (auto reward = GameData::At(cash, index)) levelCash = *reward;
}

// Shares one latch with CutSceneCompleted, and whichever runs first wins. If the skip time is 5
// seconds and the scene ends after 3, Play is already showing and this delayed call does nothing.
void GameStateManager::ShowSkipButton() {
  if (isSkippedCutScene) return;
  isSkippedCutScene = true;
  SetActive(skipButton, true);
}

void GameStateManager::CutSceneCompleted() {
  if (isSkippedCutScene) return;
  isSkippedCutScene = true;
  SetActive(playButton, true);
}

// Only clears the button and restores normal speed; spawning the player and starting the timer
// stay with OkButton.
void GameStateManager::SkipCutScene() {
  SetActive(skipButton, false);
  engine::Time::SetTimeScale(1);
}

void GameStateManager::OkButton() {
  timeCheck = true;
  isGameRunning = true;
  SetActive(timeBar, useTimeLimit);
  SetActive(miniMap, useMinimap);
  SetActive(pauseButton, true);
  SetActive(gameObjectiveScreen, false);
  // Only a level with a cut scene still needs its player here; SetCurrentLevelObjective has
  // already spawned the others.
  if (haveCutScene) {
    if (currentActiveLevel) currentActiveLevel->CutSceneCompleted();
    engine::Platform::SetLodBias(defaultLODValue);
    SetActive(fadeImg, true);
    SpawnPlayer();
  }
  SetActive(gameplayScreen, true);
  // Comes last, so the enemies are activated after SpawnPlayer has run on either path.
  if (auto* enemies = EnemyManager::instance()) enemies->ActivateAllEnemies();
}

// Without a template it logs an error and the level goes on with no player. Without a spawn marker
// the default position and rotation are used.
void GameStateManager::SpawnPlayer() {
  if (!gameData || !gameData->playerPrefab) {
    engine::Log::Error("GameStateManager: no player template in the game data");
    return;
  }
  engine::Vec3 position{};
  engine::Quat rotation{};
  if (playerSpawnPosition) {
    position = playerSpawnPosition->transform().position();
    rotation = playerSpawnPosition->transform().rotation();
  }
  player.Reset(gameData->playerPrefab->Instantiate(position, rotation));
  if (!useMinimap || !miniMap) return;
  auto* minimap = miniMap->GetComponent<kit::Minimap>();
  // The map follows the object that carries the PlayerController, found by searching the scene,
  // since that need not be the root of the spawned template.
  auto* body = engine::GameObject::FindObjectOfType<kit::PlayerController>();
  if (minimap && body) minimap->SetTarget(body->gameObject());
}

// Each frame either counts seconds down or, once they are used up, turns a minute. From 1:30 it
// runs 30 seconds, spends one frame on the turn, then runs 59 more, because a turned minute starts
// at kSecondsPerMinute.
void GameStateManager::TimeDown() {
  if (!timeCheck) return;
  if (seconds > 0) {
    seconds -= engine::Time::deltaTime();
    // A last frame can take the count just below zero: it reads as 0 until
    // the next frame turns the minute.
    const float shown = std::floor(std::max(seconds, 0.0f));
    if (timeText)
      timeText->SetText(TwoDigits(PlainNumber(minutes), minutes) + ":" +
                        TwoDigits(PlainNumber(shown), seconds));
  } else {
    // Refilled before the checks below. When minutes drops from 1 to 0, seconds already reads 59,
    // so neither the alarm nor the time-out fires a minute early.
    seconds = kSecondsPerMinute;
    if (minutes >= 1) {
      minutes -= 1;
    } else {
      minutes = 0;
      seconds = 0;
      if (timeText) timeText->SetText("0:00");
    }
  }
  // alarmCheck limits the warning to one sound per controller. A limit that starts at 10 seconds
  // or less sounds it on the first counted frame.
  if (minutes <= 0 && seconds <= kAlarmSeconds && !alarmCheck) {
    alarmCheck = true;
    if (source && alarm) source->PlayOneShot(alarm);
  }
  // TimeFailed clears timeCheck through EndPlay when the time-out is accepted, which keeps the
  // losing sound from repeating on the next frame.
  if (minutes <= 0 && seconds <= 0) {
    if (source && loseEffect) source->PlayOneShot(loseEffect);
    TimeFailed();
  }
}

void GameStateManager::TimeFailed() {
  if (!outcome_.TimeOut()) return;
  // This ending leaves the game clock running at normal speed, where LevelFailed slows it to
  // kStoppedTimeScale.
  engine::Time::SetTimeScale(1);
  EndPlay();
  SetActive(levelFailScreen, true);
  // The fail screen is shared with LevelFailed, which hides this line, so it has to be switched on
  // here.
  if (timesUpText) {
    timesUpText->gameObject()->SetActive(true);
    timesUpText->SetText("Time Over.");
  }
  if (timeText) timeText->SetText("00:00");
}

void GameStateManager::PauseGame() {
  if (outcome_.decided()) return;
  isGameRunning = false;
  SetActive(gamePauseScreen, true);
  engine::Time::SetTimeScale(0);
}

void GameStateManager::ResumeGame() {
  // Hidden before the outcome is tested, so the pause screen can be closed even after the level
  // has been decided.
  SetActive(gamePauseScreen, false);
  // A level that has ended stays ended: its clock and the game clock stay as
  // its outcome left them.
  if (outcome_.decided()) return;
  engine::Time::SetTimeScale(1);
  timeCheck = true;
  isGameRunning = true;
}

// The switches are set without notifying, so loading stored values does not act like a player's
// press. They must be set before TurnSound and TurnMusic, which read the switches and not the
// profile.
void GameStateManager::InitializeSettings() {
  if (ambientSound) ambientSound->SetIsOnWithoutNotify(Prefs::IsYes(Prefs::GetAmbientSound()));
  if (ambientMusic) ambientMusic->SetIsOnWithoutNotify(Prefs::IsYes(Prefs::GetAmbientMusic()));
  if (sensitivity) sensitivity->Initialization();
  TurnSound();
  TurnMusic();
}

void GameStateManager::TurnSound() {
  if (buttonAudioSource && ambientSound) buttonAudioSource->gameObject()->SetActive(ambientSound->isOn());
}

void GameStateManager::TurnMusic() {
  if (bgMusicAudioSource && ambientMusic) bgMusicAudioSource->gameObject()->SetActive(ambientMusic->isOn());
}

void GameStateManager::Set_AmbientSound() {
  if (ambientSound) Prefs::SetAmbientSound(ambientSound->isOn() ? Prefs::kYes : Prefs::kNo);
  // Applied before the click is played, so when sound has just been switched on the source's
  // object is active again by then.
  TurnSound();
  if (buttonAudioSource) buttonAudioSource->Play();
}

void GameStateManager::Set_AmbientMusic() {
  if (ambientMusic) Prefs::SetAmbientMusic(ambientMusic->isOn() ? Prefs::kYes : Prefs::kNo);
  TurnMusic();
  if (buttonAudioSource) buttonAudioSource->Play();
}

void GameStateManager::SetObjectiveInGameplay(const std::string& s) {
  if (!objectiveDuringGameplay) return;
  objectiveDuringGameplay->SetText("");
  objectiveDuringGameplay->SetText(s);
  objectiveDuringGameplay->gameObject()->SetActive(true);
}

void GameStateManager::SetObjectiveInGameplay(const std::string& s, float hideTime) {
  SetObjectiveInGameplay(s);
  Invoke("HideObjGPText", hideTime);
}

void GameStateManager::HideObjGPText() {
  if (!objectiveDuringGameplay) return;
  objectiveDuringGameplay->SetText("");
  objectiveDuringGameplay->gameObject()->SetActive(false);
}

void GameStateManager::SetTrue(engine::GameObject* target) {
  if (target) target->SetActive(true);
}

void GameStateManager::SetFalse(engine::GameObject* target) {
  if (target) target->SetActive(false);
}

void GameStateManager::ToggleObject(engine::GameObject* target) {
  if (target) target->SetActive(!target->activeSelf());
}

// Adds to the bonus kept apart from levelCash. The total is read only when the win is settled, so
// a bonus added during the wait before the completion screen still counts.
void GameStateManager::CalculateCashForLevel(int c) {
  cashForCurrentLevel = PinnedSum(cashForCurrentLevel, c);
}

int GameStateManager::GetTotalCash() const { return PinnedSum(levelCash, cashForCurrentLevel); }

void GameStateManager::StopPlay() {
  timeCheck = false;
  isGameRunning = false;
}

// Whatever ends the level also takes the pause button away: neither the wait
// before an outcome screen nor the screen itself can be paused.
void GameStateManager::EndPlay() {
  // A waited win comes through here twice, at the request and again in Complete; the second pass
  // changes nothing.
  StopPlay();
  SetActive(pauseButton, false);
}

// Claims the win before waiting. With the timer stopped at once, the time limit cannot run out
// between the request and the screen.
void GameStateManager::LevelCompleted(float time) {
  if (!outcome_.BeginWin()) return;
  EndPlay();
  StartRoutine("LevelCompleted", CompleteAfter(time));
}

engine::Routine GameStateManager::CompleteAfter(float time) {
  co_await engine::WaitForSeconds(time);
  LevelCompleted();
}

void GameStateManager::LevelCompleted() {
  const int reward = GetTotalCash();
  // The reward is handed to the outcome as well, because DoubleTheReward later pays the amount it
  // gives back.
  if (!outcome_.Win(reward)) return;
  play::ReportLevelEvent("level_complete_");
  Complete(reward);
}

void GameStateManager::Complete(int reward) {
  EndPlay();
  // Must come before the counter goes up, since the prompt depends on the value this win found: 1
  // gives no prompt, 2 does.
  OfferRating();
  rateScreenCounter = OneMore(rateScreenCounter);
  // Groups the unlock and the cash into one commit. If that fails it is logged and the player
  // still gets the completion screen.
  Prefs::Batch batch;
  UnlockNextIfFurthest();
  Prefs::SetCash(reward);
  if (!batch.Commit()) engine::Log::Error("GameStateManager: the level's reward and unlock were not stored");
  ShowCompletion(reward);
}

// Takes whole seconds because this is the form Describe registers, and content passes it an "int"
// argument.
void GameStateManager::LevelFailed(int time) {
  if (!outcome_.BeginFail()) return;
  EndPlay();
  StartRoutine("LevelFailed", FailAfter(static_cast<float>(time)));
}

engine::Routine GameStateManager::FailAfter(float time) {
  co_await engine::WaitForSeconds(time);
  LevelFailed();
}

void GameStateManager::LevelFailed() {
  if (!outcome_.Fail()) return;
  EndPlay();
  play::ReportLevelEvent("level_fail_");
  SetActive(levelFailScreen, true);
  engine::Time::SetTimeScale(kStoppedTimeScale);
  // Clears the time-out line from the shared fail screen, as this loss has another cause.
  if (timesUpText) timesUpText->gameObject()->SetActive(false);
}

void GameStateManager::SurvivalComplete(float time, int enemyKillCounter) {
  if (!outcome_.BeginWin()) return;
  EndPlay();
  StartRoutine("SurvivalComplete", SurvivalEnd(time, enemyKillCounter));
}

// A survival level with a kill target is a campaign level won: it unlocks
// as a win does (left locked, the level after it could never be reached by
// play), but pays its kills instead of the level's cash and reports no event.
engine::Routine GameStateManager::SurvivalEnd(float time, int enemyKillCounter) {
  co_await engine::WaitForSeconds(time);
  // A negative kill count pays 0, and 12 kills pay 360. The product is made in long long, so
  // 100000000 kills are pinned at 2147483647 instead of overflowing.
  const int reward =
      PinnedSum(static_cast<long long>(std::max(enemyKillCounter, 0)) * kCashPerSurvivalKill, 0);
  if (outcome_.Win(reward)) Complete(reward);
}

void GameStateManager::OfferRating() {
  // A stored yes ends the prompts for good; otherwise every second win of the program run offers
  // one.
  if (Prefs::IsYes(Prefs::GetRateGame()) || rateScreenCounter % 2 != 0) return;
  ratingDue_ = true;
  ShowRatingWhenClear();
}

// The rating prompt never opens over the message dialog (a skip's "Level
// Completed !"): it waits until the player has closed it.
void GameStateManager::ShowRatingWhenClear() {
  if (!ratingDue_ || (infoDialoge && infoDialoge->IsShowing())) return;
  // Cleared before the screen opens, so Update does not open it again after the player closes it.
  ratingDue_ = false;
  SetActive(gameRateScreen, true);
}

void GameStateManager::ShowCompletion(int reward) {
  if (currentEarnedCash) currentEarnedCash->SetText(kCashEarned + std::to_string(reward));
  SetActive(levelCompletedScreen, true);
  if (source && winEffect) source->PlayOneShot(winEffect);
  engine::Time::SetTimeScale(kStoppedTimeScale);
}

// The callback only reports a video that failed to load. An earned reward arrives separately,
// through PollRewards or a direct call to DoubleTheReward.
void GameStateManager::DoubleRewardVideo() {
  AdsManager::RequestRewardedVideo(AdsManager::kDoubleReward, [this] {
    if (infoDialoge) infoDialoge->ShowInformation("Video Failed to load", doubleReward.Get());
  });
}

void GameStateManager::SkipLevelWatchVideo() {
  AdsManager::RequestRewardedVideo(AdsManager::kSkipLevel, [this] {
    if (infoDialoge) infoDialoge->ShowInformation("Video Failed to load", skipLevel.Get());
  });
}

// Doubling pays what the win paid, a level's cash or a survival end's kills, once.
void GameStateManager::DoubleTheReward() {
  // Empty when there is nothing to double or it has been doubled already, so rewards from several
  // video networks cannot pay twice.
  const std::optional<int> paid = outcome_.Double();
  if (!paid) return;
  SetActive(doubleRewardBtn, false);
  // Pays the same amount again on top of the win. A win of 500 stores 500 more here and the text
  // reads 1000; the doubled figure is worked out in long long so a pinned reward still prints
  // correctly.
  Prefs::SetCash(*paid);
  if (currentEarnedCash)
    currentEarnedCash->SetText(kCashEarned + std::to_string(static_cast<long long>(*paid) * 2));
  if (infoDialoge) infoDialoge->ShowInformation("Doubled the reward", doubleReward.Get());
}

// Pays and unlocks just as a played win does, with whatever bonus has been collected so far.
void GameStateManager::SkipTheLevel() {
  const int reward = GetTotalCash();
  if (!outcome_.Skip(reward)) return;
  // The message has to open before Complete runs, because the rating check in there looks at
  // whether the dialog is showing.
  if (infoDialoge) {
    auto panels = std::make_shared<std::vector<engine::Ref<engine::GameObject>>>();
    *panels = {gameObjectiveScreen, skipLevel, levelFailScreen, gamePauseScreen};
    infoDialoge->ShowInformation("Level Completed !", panels);
  }
  play::ReportLevelEvent("level_complete_");
  Complete(reward);
}

void GameStateManager::RewardedVideoFailed() {
  if (infoDialoge) infoDialoge->ShowInformation("No video found! Try again later.");
}

void GameStateManager::PollRewards() {
  if (AdsManager::TakeReward(AdsManager::kDoubleReward)) GoogleRewardDouble();
  if (AdsManager::TakeReward(AdsManager::kSkipLevel)) SkipTheLevel();
}

void GameStateManager::ShowLoading() {
  SetActive(loading, true);
  // The time scale is not tied to a scene; without this the next one would start at the pause's 0
  // or the outcome screen's near-zero speed.
  engine::Time::SetTimeScale(1);
}

// Reloads the running scene and leaves the stored level number alone, so the same level is played
// again.
void GameStateManager::RetryButton() {
  ShowLoading();
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void GameStateManager::MainMenuButton() { LeaveWithNext(0); }

void GameStateManager::LevelsButton() { LeaveWithNext(3); }

void GameStateManager::NextButton() {
  ShowLoading();
  // The new level number and the Next value are committed together. On map 1, level 4 becomes 5;
  // on a map other than 1 or 2 only Next is written. A failed commit is logged and the scene still
  // loads.
  Prefs::Batch batch;
  if (Prefs::GetMap() == 1) Prefs::SetCurrentLevelOfStoryOne(OneMore(Prefs::GetCurrentLevelOfStoryOne()));
  if (Prefs::GetMap() == 2) Prefs::SetCurrentLevelOfStoryTwo(OneMore(Prefs::GetCurrentLevelOfStoryTwo()));
  Prefs::SetNext(2);
  if (!batch.Commit()) engine::Log::Error("GameStateManager: the next level was not stored");
  engine::SceneManager::LoadScene(canvasSceneName);
}

// The main menu and level buttons load the same scene; only the stored number tells it which of
// them was pressed.
void GameStateManager::LeaveWithNext(int next) {
  ShowLoading();
  Prefs::SetNext(next);
  engine::SceneManager::LoadScene(canvasSceneName);
}

// These names are what scene content uses to fill fields and call methods, so renaming one here
// breaks the content that mentions it. Overloaded methods need a cast to pick one form:
// LevelCompleted without a wait, LevelFailed with one. Run-time state such as levelCash and
// currentActiveLevel is left out.
void GameStateManager::Describe(engine::TypeBuilder<GameStateManager>& t) {
  t.Field("gameData", &GameStateManager::gameData)
      .Field("infoDialoge", &GameStateManager::infoDialoge)
      .Field("buttonAudioSource", &GameStateManager::buttonAudioSource)
      .Field("bgMusicAudioSource", &GameStateManager::bgMusicAudioSource)
      .Field("winEffect", &GameStateManager::winEffect)
      .Field("loseEffect", &GameStateManager::loseEffect)
      .Field("alarm", &GameStateManager::alarm)
      .Field("objectiveText", &GameStateManager::objectiveText)
      .Field("gameObjectiveScreen", &GameStateManager::gameObjectiveScreen)
      .Field("playButton", &GameStateManager::playButton)
      .Field("skipButton", &GameStateManager::skipButton)
      .Field("pauseButton", &GameStateManager::pauseButton)
      .Field("timeBar", &GameStateManager::timeBar)
      .Field("gameplayScreen", &GameStateManager::gameplayScreen)
      .Field("miniMap", &GameStateManager::miniMap)
      .Field("fadeImg", &GameStateManager::fadeImg)
      .Field("gamePauseScreen", &GameStateManager::gamePauseScreen)
      .Field("timeText", &GameStateManager::timeText)
      .Field("objectiveDuringGameplay", &GameStateManager::objectiveDuringGameplay)
      .Field("timesUpText", &GameStateManager::timesUpText)
      .Field("ambientSound", &GameStateManager::ambientSound)
      .Field("ambientMusic", &GameStateManager::ambientMusic)
      .Field("sensitivity", &GameStateManager::sensitivity)
      .Field("seconds", &GameStateManager::seconds)
      .Field("minutes", &GameStateManager::minutes)
      .Field("levelCompletedScreen", &GameStateManager::levelCompletedScreen)
      .Field("gameRateScreen", &GameStateManager::gameRateScreen)
      .Field("levelFailScreen", &GameStateManager::levelFailScreen)
      .Field("currentEarnedCash", &GameStateManager::currentEarnedCash)
      .Field("doubleRewardBtn", &GameStateManager::doubleRewardBtn)
      .Field("skipLevel", &GameStateManager::skipLevel)
      .Field("doubleReward", &GameStateManager::doubleReward)
      .Field("canvasSceneName", &GameStateManager::canvasSceneName)
      .Field("loading", &GameStateManager::loading)
      .Field("loadingRadial", &GameStateManager::loadingRadial)
      .Field("loadingText", &GameStateManager::loadingText)
      .Method("ShowSkipButton", &GameStateManager::ShowSkipButton)
      .Method("CutSceneCompleted", &GameStateManager::CutSceneCompleted)
      .Method("SkipCutScene", &GameStateManager::SkipCutScene)
      .Method("OkButton", &GameStateManager::OkButton)
      .Method("SpawnPlayer", &GameStateManager::SpawnPlayer)
      .Method("PauseGame", &GameStateManager::PauseGame)
      .Method("ResumeGame", &GameStateManager::ResumeGame)
      .Method("Set_AmbientSound", &GameStateManager::Set_AmbientSound)
      .Method("Set_AmbientMusic", &GameStateManager::Set_AmbientMusic)
      .Method("SetObjectiveInGameplay", static_cast<void (GameStateManager::*)(const std::string&)>(
                                            &GameStateManager::SetObjectiveInGameplay))
      .Method("HideObjGPText", &GameStateManager::HideObjGPText)
      .Method("SetTrue", &GameStateManager::SetTrue)
      .Method("SetFalse", &GameStateManager::SetFalse)
      .Method("ToggleObject", &GameStateManager::ToggleObject)
      .Method("LevelCompleted", static_cast<void (GameStateManager::*)()>(&GameStateManager::LevelCompleted))
      .Method("LevelFailed", static_cast<void (GameStateManager::*)(int)>(&GameStateManager::LevelFailed))
      .Method("CalculateCashForLevel", &GameStateManager::CalculateCashForLevel)
      .Method("DoubleRewardVideo", &GameStateManager::DoubleRewardVideo)
      .Method("DoubleTheReward", &GameStateManager::DoubleTheReward)
      .Method("GoogleRewardDouble", &GameStateManager::GoogleRewardDouble)
      .Method("SkipLevelWatchVideo", &GameStateManager::SkipLevelWatchVideo)
      .Method("SkipTheLevel", &GameStateManager::SkipTheLevel)
      .Method("GoogleRewardSkipLevel", &GameStateManager::GoogleRewardSkipLevel)
      .Method("RewardedVideoFailed", &GameStateManager::RewardedVideoFailed)
      .Method("RetryButton", &GameStateManager::RetryButton)
      .Method("MainMenuButton", &GameStateManager::MainMenuButton)
      .Method("LevelsButton", &GameStateManager::LevelsButton)
      .Method("NextButton", &GameStateManager::NextButton);
}
