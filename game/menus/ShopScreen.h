// What the character and weapon showcases share: one model on show under a
// fresh orbit camera at every step, the owned/locked display with the price,
// buying with cash (an exact balance is enough; short of it, the need-cash
// panel and a vibration), the free-cash video, going back, and the tutorial's
// walk-through of every model. CharacterSelection and GearSelection give the
// tables, keys and texts that differ.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/menus/TopBarScript.h"
#include "game/play/InfoDialoge.h"
#include "game/profile/GameData.h"
#include "kit/platform/TypewriterText.h"

class ShopScreen : public engine::Component {
  ENGINE_TYPE(ShopScreen, engine::Component)
 public:
  static constexpr float kWalkthroughStep = 1.5f;  // seconds per model in the walk-through

  std::shared_ptr<const GameData> gameData;
  engine::Ref<TopBarScript> topBar;
  std::shared_ptr<const engine::Template> showcaseCamera;  // carries an OrbitCamera
  engine::Ref<engine::GameObject> cameraIns;               // where the camera is created
  engine::Ref<engine::GameObject> cameraViewPos;           // what it looks at
  engine::Ref<engine::GameObject> cam;                     // the camera now alive
  std::vector<engine::Ref<engine::GameObject>> models;     // in item index order
  int currentIndex = 0;
  engine::Ref<engine::Text> priceText;  // its parent is the price tag
  engine::Ref<engine::GameObject> lockImageOfChar;
  engine::Ref<engine::GameObject> selectCharacterButton;
  engine::Ref<engine::GameObject> purchaseCharacterButton;
  engine::Ref<engine::GameObject> rotHand;
  engine::Ref<engine::GameObject> tutorialGuide;
  engine::Ref<kit::TypewriterText> guideText;
  engine::Ref<engine::AudioSource> buttonAudioSource;
  engine::Ref<engine::GameObject> needCashDialoge;
  engine::Ref<InfoDialoge> infoDialoge;
  engine::Ref<engine::GameObject> previousScreen;
  engine::Ref<engine::GameObject> ownScreen;  // taken when the screen first wakes

  void NextCharacter();
  void PreviousCharacter();
  void SelectCharacterByIndex(int i);
  void BuyCharacter();
  void GoToPreviousScreen();
  void GetFreeCoins();
  void TakeMyReference(engine::GameObject* reference) { previousScreen.Reset(reference); }
  void ForTurorial();
  void HideAllCharacters();
  void CharacterInitialization();
  void UpdatePrices();
  void CheckForLocks();
  void GoogleRewardPlayer();
  void NoReward();

  bool Owned() const { return IsOwned(currentIndex); }
  int ModelCount() const { return static_cast<int>(models.size()); }

  static void Describe(engine::TypeBuilder<ShopScreen>&) {}  // each screen names the fields

 protected:
  virtual const std::vector<int>& Prices() const = 0;
  virtual bool IsOwned(int index) const = 0;
  virtual void StoreOwned(int index) = 0;
  virtual void ShowStats(int index) = 0;
  virtual int FirstIndex() const = 0;
  virtual std::string Greeting() const = 0;
  // The purpose code of this screen's free-cash video (AdsManager).
  virtual int VideoPurpose() const = 0;
  virtual void ShowModel(int index, bool shown);

  void Awake() override { ownScreen.Reset(gameObject()); }
  void OnEnable() override;
  void Update() override;

  // Reads the fields every shop names alike; the item fields are named by each screen.
  template <typename C>
  static void DescribeShared(engine::TypeBuilder<C>& t);
  // A shared member as a member of screen C, for C's Describe.
  template <typename C, typename M>
  static M C::*Own(M ShopScreen::*member) {
    return member;
  }

 private:
  void ShowIndex(int index);
  int LastIndex() const;
  // `index` held to the models on show, with a log line when it was outside.
  int InRange(int index) const;
  void RecreateCamera();
  engine::Routine Walkthrough();
};

template <typename C>
void ShopScreen::DescribeShared(engine::TypeBuilder<C>& t) {
  t.Field("gameData", Own<C>(&ShopScreen::gameData))
      .Field("topBar", Own<C>(&ShopScreen::topBar))
      .Field("lockImageOfChar", Own<C>(&ShopScreen::lockImageOfChar))
      .Field("selectCharacterButton", Own<C>(&ShopScreen::selectCharacterButton))
      .Field("purchaseCharacterButton", Own<C>(&ShopScreen::purchaseCharacterButton))
      .Field("rotHand", Own<C>(&ShopScreen::rotHand))
      .Field("tutorialGuide", Own<C>(&ShopScreen::tutorialGuide))
      .Field("guideText", Own<C>(&ShopScreen::guideText))
      .Field("buttonAudioSource", Own<C>(&ShopScreen::buttonAudioSource))
      .Field("needCashDialoge", Own<C>(&ShopScreen::needCashDialoge))
      .Field("infoDialoge", Own<C>(&ShopScreen::infoDialoge))
      .Field("previousScreen", Own<C>(&ShopScreen::previousScreen))
      .Method("NextCharacter", Own<C>(&ShopScreen::NextCharacter))
      .Method("PreviousCharacter", Own<C>(&ShopScreen::PreviousCharacter))
      .Method("SelectCharacterByIndex", Own<C>(&ShopScreen::SelectCharacterByIndex))
      .Method("BuyCharacter", Own<C>(&ShopScreen::BuyCharacter))
      .Method("GoToPreviousScreen", Own<C>(&ShopScreen::GoToPreviousScreen))
      .Method("GetFreeCoins", Own<C>(&ShopScreen::GetFreeCoins))
      .Method("TakeMyReference", Own<C>(&ShopScreen::TakeMyReference))
      .Method("ForTurorial", Own<C>(&ShopScreen::ForTurorial));
}
