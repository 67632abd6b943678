/*
 * Runs the level selection screen, from mode page to story page to weapon selection. Enabling the
 * screen refreshes the top bar, the locks, the visible page and the difficulty toggles from stored
 * preferences, so changes made elsewhere show on return. Choices are written to PlayerPrefsManager
 * at once, and LoadLevel then swaps this screen for weapon selection. The free-cash video reports
 * back through a reward that Update collects.
 */
#include "game/menus/LevelSelect.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManager.h"
#include "game/menus/GearSelection.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/SceneLoadProgress.h"
#include "game/menus/TopBarScript.h"
#include "game/play/InfoDialoge.h"
#include "game/play/LevelObjective.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;
using engine::GameObject;
using engine::Ref;

namespace {
// A locked button shows its second child, stops taking presses and has its own image disabled.
// Each part is optional, so a button with fewer than two children, or without either component, is
// still handled.
void SetLocked(GameObject& levelButton, bool locked) {
  const auto& children = levelButton.children();
  if (children.size() > 1) children[1]->SetActive(locked);
  if (auto* button = levelButton.GetComponent<engine::Button>()) button->interactable = !locked;
  if (auto* image = levelButton.GetComponent<engine::Image>()) image->SetEnabled(!locked);
}
}  // namespace

void LevelSelect::Describe(engine::TypeBuilder<LevelSelect>& t) {
  CampaignSceneLoad::Describe(t);
  t.Field("gameData", &LevelSelect::gameData)
      .Field("gearSelection", &LevelSelect::gearSelection)
      .Field("modeSelection", &LevelSelect::modeSelection)
      .Field("storyOne", &LevelSelect::storyOne)
      .Field("storyTwo", &LevelSelect::storyTwo)
      .Field("storyThree", &LevelSelect::storyThree)
      .Field("levelsOfStoryOne", &LevelSelect::levelsOfStoryOne)
      .Field("levelsOfStoryTwo", &LevelSelect::levelsOfStoryTwo)
      .Field("topBar", &LevelSelect::topBar)
      .Field("gameDifficultyScreen", &LevelSelect::gameDifficultyScreen)
      .Field("easyToggle", &LevelSelect::easyToggle)
      .Field("mediumToggle", &LevelSelect::mediumToggle)
      .Field("HardToggle", &LevelSelect::HardToggle)
      .Field("ImpossibleToggle", &LevelSelect::ImpossibleToggle)
      .Field("buttonAudioSource", &LevelSelect::buttonAudioSource)

      .Field("infoDialoge", &LevelSelect::infoDialoge)
      .Field("levelObjective", &LevelSelect::levelObjective)
      .Method("SetMap", &LevelSelect::SetMap)
      .Method("SetGameMode", &LevelSelect::SetGameMode)
      .Method("LoadLevel", &LevelSelect::LoadLevel)
      .Method("LoadObjectiveLevel", &LevelSelect::LoadObjectiveLevel)
      .Method("CharacterSelection", &LevelSelect::CharacterSelection)
      .Method("PlayLevel", &LevelSelect::PlayLevel)
      .Method("InitModePage", &LevelSelect::InitModePage)
      .Method("ActiveDifficultyScreen", &LevelSelect::ActiveDifficultyScreen)
      .Method("SetGameDifficulty", &LevelSelect::SetGameDifficulty)
      .Method("GetFreeCoins", &LevelSelect::GetFreeCoins)
      .Method("InitGameDiff", &LevelSelect::InitGameDiff)
      .Method("InitGameDifficulty", &LevelSelect::InitGameDifficulty)
      .Method("YesLevelSelectReward", &LevelSelect::YesLevelSelectReward)
      .Method("NoLevelSelectReward", &LevelSelect::NoLevelSelectReward);
}

void LevelSelect::Start() { levelSelectionScreen.Reset(gameObject()); }

void LevelSelect::OnEnable() {
  if (topBar) topBar->Initialization();
  CheckLocks();
  InitScreens();
  InitGameDiff();
}

// Checks every frame for a reward under the same purpose that GetFreeCoins passes when it asks for
// the video.
void LevelSelect::Update() {
  if (AdsManager::TakeReward(AdsManager::kLevelSelection)) GoogleRewardPlayer();
}

// Button i is open while i is below the stored count, so a count of 3 opens indices 0, 1 and 2.
// The upper bound is kept at 1 or more because std::clamp needs its low bound not to exceed its
// high one, even with an empty button list.
void LevelSelect::CheckLocks() {
  const int buttons = static_cast<int>(levelsOfStoryOne.size());
  // The first level is always open: a count below 1 (a hand edit) would lock
  // every level and leave nothing to play.
  const int unlocked = std::clamp(P::GetLevelsOfStory_One(), 1, std::max(buttons, 1));
  for (int i = 0; i < buttons; ++i)
    if (GameObject* button = levelsOfStoryOne[static_cast<size_t>(i)].Get())
      SetLocked(*button, i >= unlocked);
}

void LevelSelect::InitScreens() {
  menus::Show(modeSelection, true);
  menus::Show(storyOne, false);
  menus::Show(storyTwo, false);
  menus::Show(storyThree, false);
  menus::Show(gameDifficultyScreen, false);
}

void LevelSelect::InitModePage() {
  menus::Show(modeSelection, true);
  menus::Show(storyOne, false);
  menus::Show(storyTwo, false);
}

// Pages are numbered from 1, so value 2 picks storyTwo at array index 1. The range test comes
// before anything is hidden; a wrong number leaves the mode page up.
void LevelSelect::ShowStoryPage(int value) {
  const std::array<const Ref<GameObject>*, 3> pages = {&storyOne, &storyTwo, &storyThree};
  if (value < 1 || value > 3) return;
  menus::Show(modeSelection, false);
  menus::Show(*pages[static_cast<size_t>(value - 1)], true);
}

void LevelSelect::SetMap(int value) {
  menus::PlayClick(buttonAudioSource);
  P::SetSMap(1);  // every page plays campaign 1's keys and scene
  ShowStoryPage(value);
  menus::Show(gameDifficultyScreen, false);
}

void LevelSelect::SetGameMode(int value) {
  menus::PlayClick(buttonAudioSource);
  P::Batch batch;  // one choice: the campaign and its mode
  P::SetSMap(1);
  P::SetGameMode(value);
  batch.Commit();
  // Survival returns before ShowStoryPage, since its level is fixed and there is nothing to pick.
  // Any other mode opens the first story page.
  if (value == kSurvivalMode) {
    LoadLevel(kSurvivalLevel);
    return;
  }
  ShowStoryPage(1);
}

// Stores the level under the key of the current map: with map 2, id 5 becomes campaign 2's level.
// Any other map stores nothing and leaves levelCounter alone, but the move to weapon selection
// still happens.
void LevelSelect::LoadLevel(int id) {
  menus::PlayClick(buttonAudioSource);
  const int map = P::GetMap();
  if (map == 1) P::SetCurrentLevelOfStoryOne(id);
  if (map == 2) P::SetCurrentLevelOfStoryTwo(id);
  if (map == 1 || map == 2) levelCounter = id;
  if (gearSelection) gearSelection->gameObject()->SetActive(true);
  gameObject()->SetActive(false);
}

void LevelSelect::LoadObjectiveLevel() {
  if (!levelObjective) return;
  levelObjective->StopTexting();
  // Back on weapon selection returns here, whichever screen opened it before.
  if (gearSelection) gearSelection->TakeMyReference(gameObject());
  // The panel counts from 0 and levels from 1, so counter 0 loads level 1. The return screen is
  // handed over first, because LoadLevel opens weapon selection.
  LoadLevel(levelObjective->counter + 1);
}

// Opens weapon selection without storing a level, and hands it this screen to return to.
void LevelSelect::CharacterSelection() {
  if (!gearSelection) return;
  gearSelection->TakeMyReference(gameObject());
  gameObject()->SetActive(false);
  gearSelection->gameObject()->SetActive(true);
}

// Goes straight to campaign 1's scene without passing weapon selection. levelCounter holds the id
// from the last LoadLevel on map 1 or 2, and is 0 until there has been one.
void LevelSelect::PlayLevel() {
  P::SetCurrentLevelOfStoryOne(levelCounter);
  StartRoutine("LoadTheLevel", LoadShowingProgress(storySceneName_One));
}

void LevelSelect::ActiveDifficultyScreen() {
  menus::PlayClick(buttonAudioSource);
  InitGameDiff();
}

// The choice is stored before InitGameDiff, which reads it back to set the toggles. They are then
// locked while the routine waits, so no second choice can be made through them before the panel
// closes.
void LevelSelect::SetGameDifficulty(int id) {
  menus::PlayClick(buttonAudioSource);
  P::SetGameDifficulty(id);
  InitGameDiff();
  GameToggle(false);
  StartRoutine("GameDifficulty", GameDifficulty());
}

engine::Routine LevelSelect::GameDifficulty() {
  co_await engine::WaitForSeconds(kDifficultyPanelDelay);
  const int map = P::GetMap();
  if (map == 1) menus::Show(storyOne, true);
  if (map == 2) menus::Show(storyOne, false);
  menus::Show(gameDifficultyScreen, false);
  // Unlocks the toggles last, once the panel is hidden, ready for its next opening.
  GameToggle(true);
}

// Changes only whether the toggles respond, not which one is on; unassigned toggles are skipped.
void LevelSelect::GameToggle(bool value) {
  for (auto* toggle : {&easyToggle, &mediumToggle, &HardToggle, &ImpossibleToggle})
    if (*toggle) (*toggle)->interactable = value;
}

// The stored number is an index into this array, so 2 turns HardToggle on and the other three off.
// A number outside 0 to 3 leaves all four as they were. Setting them without notifying keeps this
// refresh from being taken for a player's choice.
void LevelSelect::InitGameDiff() {
  const std::array<const Ref<engine::Toggle>*, 4> toggles = {&easyToggle, &mediumToggle, &HardToggle,
                                                             &ImpossibleToggle};
  const int stored = P::GetGameDifficulty();
  if (stored < 0 || stored >= static_cast<int>(toggles.size())) return;
  // The four work as one group: the stored choice on, the others off.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (const auto& toggle = *toggles[i]) toggle->SetIsOnWithoutNotify(static_cast<int>(i) == stored);
}

// Only the refusal is passed along as a callback; a granted reward arrives through Update.
void LevelSelect::GetFreeCoins() {
  menus::AskForFreeCash(AdsManager::kLevelSelection, buttonAudioSource, [this] { NoLevelSelectReward(); });
}

void LevelSelect::GoogleRewardPlayer() { menus::PayFreeCoins(infoDialoge.Get(), topBar.Get()); }

void LevelSelect::NoLevelSelectReward() { menus::RefuseFreeCoins(infoDialoge.Get()); }
