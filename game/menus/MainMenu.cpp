/*
 * Acts as the switchboard of the menu scene: enabling it consumes the stored Next value to choose
 * a screen, then brings the top bar, name dialog, exit button and settings up to date. The button
 * methods play the click before they act, and the link buttons go through StoreLinks. A free-cash
 * request starts in GetFreeCoins; its payment arrives later, through the flag that Update polls or
 * through YesMainMenuReward, while a refusal arrives through the callback.
 */
#include "game/menus/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "game/ads/AdsManager.h"
#include "game/menus/GearSelection.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/Settings.h"
#include "game/menus/StoreLinks.h"
#include "game/menus/TopBarScript.h"
#include "game/profile/PlayerPrefsManager.h"

using P = PlayerPrefsManager;

void MainMenu::Describe(engine::TypeBuilder<MainMenu>& t) {
  // The strings are the names that scene data and buttons refer to, so spellings such as
  // "nameDialouge" are part of the contract and cannot change here alone.
  t.Field("buttonAudioSource", &MainMenu::buttonAudioSource)
      .Field("mainMenuScreen", &MainMenu::mainMenuScreen)
      .Field("levelSelection", &MainMenu::levelSelection)
      .Field("gearSelection", &MainMenu::gearSelection)
      .Field("topBar", &MainMenu::topBar)
      .Field("settings", &MainMenu::settings)
      .Field("nameDialouge", &MainMenu::nameDialouge)
      .Field("exitButton", &MainMenu::exitButton)
      .Field("infoDialoge", &MainMenu::infoDialoge)
      .Field("storeLinks", &MainMenu::storeLinks)
      .Method("GetFreeCoins", &MainMenu::GetFreeCoins)
      .Method("Exit", &MainMenu::Exit)
      .Method("RateUs", &MainMenu::RateUs)
      .Method("Promotion", &MainMenu::Promotion)
      .Method("MoreGames", &MainMenu::MoreGames)
      .Method("FaceBook", &MainMenu::FaceBook)
      .Method("ToggleObject", &MainMenu::ToggleObject)
      .Method("OpenURL", &MainMenu::OpenURL)
      .Method("InitializeName", &MainMenu::InitializeName)
      .Method("YesMainMenuReward", &MainMenu::YesMainMenuReward)
      .Method("NoMainMenuReward", &MainMenu::NoMainMenuReward)
      .Method("ShowAchievements", &MainMenu::ShowAchievements)
      .Method("ShowLeaderboard", &MainMenu::ShowLeaderboard);
}

void MainMenu::OnEnable() {
  OpenScreenNamedByNext();
  if (topBar) topBar->Initialization();
  InitializeName();
  menus::Show(exitButton, true);
  // Settings has no enable hook of its own, so this call is what applies the stored sound and
  // music choices when the menu opens.
  if (settings) settings->Initialization();
}

void MainMenu::OpenScreenNamedByNext() {
  const int next = P::GetNext();
  P::SetNext(0);  // the hand-over is used once
  // The three conditions exclude each other: 2 shows only level selection, 3 only weapon
  // selection, and 0 or another value only the main menu.
  menus::Show(mainMenuScreen, next != kNextWeaponSelection && next != kNextLevelSelection);
  menus::Show(levelSelection, next == kNextLevelSelection);
  if (gearSelection) gearSelection->gameObject()->SetActive(next == kNextWeaponSelection);
}

void MainMenu::Update() {
  if (AdsManager::TakeReward(AdsManager::kMainMenu)) GoogleRewardPlayer();
}

void MainMenu::InitializeName() {
  // This only opens the dialog; NameManager::SetName sets the flag that keeps it closed on later
  // visits.
  if (!P::IsYes(P::GetIsPlayerNameSet())) menus::Show(nameDialouge, true);
}

void MainMenu::GetFreeCoins() {
  menus::AskForFreeCash(AdsManager::kMainMenu, buttonAudioSource, [this] { NoMainMenuReward(); });
}

void MainMenu::GoogleRewardPlayer() { menus::PayFreeCoins(infoDialoge.Get(), topBar.Get()); }

void MainMenu::NoMainMenuReward() { menus::RefuseFreeCoins(infoDialoge.Get()); }

void MainMenu::Exit() {
  menus::PlayClick(buttonAudioSource);
  engine::Platform::Quit();
}

void MainMenu::RateUs() {
  menus::PlayClick(buttonAudioSource);
  if (storeLinks) StoreLinks::Open(storeLinks->StorePage(storeLinks->packageId));
}

void MainMenu::Promotion(std::string s) {
  menus::PlayClick(buttonAudioSource);
  if (storeLinks) StoreLinks::Open(storeLinks->StorePage(s));
}

void MainMenu::MoreGames() {
  menus::PlayClick(buttonAudioSource);
  if (storeLinks) StoreLinks::Open(storeLinks->developerPage);
}

void MainMenu::FaceBook() {
  menus::PlayClick(buttonAudioSource);
  if (storeLinks) StoreLinks::Open(storeLinks->facebookPage);
}

void MainMenu::ToggleObject(engine::GameObject* target) {
  menus::PlayClick(buttonAudioSource);
  if (target) target->SetActive(!target->activeSelf());
}

void MainMenu::OpenURL(std::string val) {
  menus::PlayClick(buttonAudioSource);
  // Open is static, so this button works without storeLinks, unlike the three above that read a
  // page from it.
  StoreLinks::Open(val);
}
