// The hub of the menu scene. On entry it opens the screen the last level asked
// for ("Next": 3 weapon selection, 2 level selection, else the main menu) and
// consumes that value, refreshes the top bar, asks for a name when none is
// set, shows the exit button and applies the stored settings. Its buttons
// offer free cash for a video, the store and social pages, panel toggles and
// quitting.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class GearSelection;
class InfoDialoge;
class Settings;
class StoreLinks;
class TopBarScript;

class MainMenu : public engine::Component {
  ENGINE_TYPE(MainMenu, engine::Component)
 public:
  static constexpr int kNextLevelSelection = 2;
  static constexpr int kNextWeaponSelection = 3;

  engine::Ref<engine::AudioSource> buttonAudioSource;
  engine::Ref<engine::GameObject> mainMenuScreen;
  engine::Ref<engine::GameObject> levelSelection;
  engine::Ref<GearSelection> gearSelection;
  engine::Ref<TopBarScript> topBar;
  engine::Ref<Settings> settings;
  engine::Ref<engine::GameObject> nameDialouge;
  engine::Ref<engine::GameObject> exitButton;
  engine::Ref<InfoDialoge> infoDialoge;
  std::shared_ptr<const StoreLinks> storeLinks;

  void GetFreeCoins();
  void Exit();
  void RateUs();
  void Promotion(std::string s);
  void MoreGames();
  void FaceBook();
  void ToggleObject(engine::GameObject* target);
  void OpenURL(std::string val);
  void InitializeName();
  void YesMainMenuReward() { GoogleRewardPlayer(); }
  void NoMainMenuReward();
  void ShowAchievements() {}  // no achievements service behind the button
  void ShowLeaderboard() {}   // no leaderboard service behind the button

  static void Describe(engine::TypeBuilder<MainMenu>& t);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void OpenScreenNamedByNext();
  void GoogleRewardPlayer();
};
