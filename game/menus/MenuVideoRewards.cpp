/*
 * Installs one handler for each of four free-cash purposes, all passing the video's result to a
 * single template that is given the screen class and its paid and refused methods. The screen is
 * looked up when the result arrives, so no handler keeps a pointer to a screen that may be gone by
 * then.
 */
#include "game/menus/MenuVideoRewards.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/ads/ScreenVideoRewards.h"
#include "game/menus/CharacterSelection.h"
#include "game/menus/GearSelection.h"
#include "game/menus/LevelSelect.h"
#include "game/menus/MainMenu.h"

namespace {

template <typename Screen, void (Screen::*paid)(), void (Screen::*refused)()>
void Deliver(bool watched, const char* paidLine) {
  Screen* screen = engine::GameObject::FindObjectOfType<Screen>();
  // With no such screen up the result is dropped: nothing is paid, shown or logged.
  if (!screen) return;
  if (!watched) {
    (screen->*refused)();
    return;
  }
  (screen->*paid)();
  // Reached only after the paid method has run; weapon selection passes null and so logs nothing.
  if (paidLine) engine::Log::Info(paidLine);
}

}  // namespace

void InstallMenuVideoRewards() {
  ScreenVideoRewards::Install(AdsManager::kCharacterSelection, [](bool watched) {
    Deliver<CharacterSelection, &CharacterSelection::YesCharacterSelectionReward,
            &CharacterSelection::NoCharacterSelectionReward>(watched, "Character Select Handler");
  });
  ScreenVideoRewards::Install(AdsManager::kGunSelection, [](bool watched) {
    Deliver<GearSelection, &GearSelection::YesGunSelectionReward, &GearSelection::NoGunSelectionReward>(
        watched, nullptr);
  });
  ScreenVideoRewards::Install(AdsManager::kMainMenu, [](bool watched) {
    Deliver<MainMenu, &MainMenu::YesMainMenuReward, &MainMenu::NoMainMenuReward>(watched,
                                                                                 "Main Menu Handler");
  });
  ScreenVideoRewards::Install(AdsManager::kLevelSelection, [](bool watched) {
    Deliver<LevelSelect, &LevelSelect::YesLevelSelectReward, &LevelSelect::NoLevelSelectReward>(
        watched, "Level Selection Handler");
  });
}
