// The level selection screen: a mode page, three campaign pages with the
// level buttons (campaign-1 buttons locked beyond "LevelsOfStory_One"), the
// difficulty panel and a free-cash video. A level choice stores the level and
// hands over to weapon selection; mode 3 is the survival shortcut to level 11.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menus/SceneLoadProgress.h"
#include "game/profile/GameData.h"

class GearSelection;
class InfoDialoge;
class LevelObjective;
class TopBarScript;

class LevelSelect : public engine::Component, public menus::CampaignSceneLoad {
  ENGINE_TYPE(LevelSelect, engine::Component)
 public:
  static constexpr int kSurvivalMode = 3;
  static constexpr int kSurvivalLevel = 11;
  static constexpr float kDifficultyPanelDelay = 0.6f;  // s from a difficulty choice to the panel closing

  std::shared_ptr<const GameData> gameData;
  engine::Ref<engine::GameObject> levelSelectionScreen;
  engine::Ref<GearSelection> gearSelection;
  engine::Ref<engine::GameObject> modeSelection;
  engine::Ref<engine::GameObject> storyOne, storyTwo, storyThree;
  // Campaign-1 level buttons in level order; each one's second child is its lock overlay.
  std::vector<engine::Ref<engine::GameObject>> levelsOfStoryOne;
  std::vector<engine::Ref<engine::GameObject>> levelsOfStoryTwo;
  int levelCounter = 0;
  engine::Ref<TopBarScript> topBar;
  engine::Ref<engine::GameObject> gameDifficultyScreen;
  engine::Ref<engine::Toggle> easyToggle, mediumToggle, HardToggle, ImpossibleToggle;
  engine::Ref<engine::AudioSource> buttonAudioSource;
  engine::Ref<InfoDialoge> infoDialoge;
  engine::Ref<LevelObjective> levelObjective;  // the objective panel of this screen

  void SetMap(int value);
  void SetGameMode(int value);
  void LoadLevel(int id);
  // The objective panel's start button: LoadLevel for the level the panel
  // shows, with this screen as the one weapon selection goes back to.
  void LoadObjectiveLevel();
  void CharacterSelection();
  void PlayLevel();
  void InitModePage();
  void ActiveDifficultyScreen();
  void SetGameDifficulty(int id);
  void GameToggle(bool value);
  void GetFreeCoins();
  void InitGameDiff();
  void InitGameDifficulty() { InitGameDiff(); }
  void CheckLocks();
  void InitScreens();
  void YesLevelSelectReward() { GoogleRewardPlayer(); }
  void NoLevelSelectReward();

  static void Describe(engine::TypeBuilder<LevelSelect>& t);

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void GoogleRewardPlayer();
  engine::Routine GameDifficulty();
  void ShowStoryPage(int value);
};
