#include "game/menus/ShopScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/TopBarScript.h"
#include "game/play/InfoDialoge.h"
#include "game/profile/PlayerPrefsManager.h"
#include "kit/platform/OrbitCamera.h"

using P = PlayerPrefsManager;
using engine::GameObject;
using engine::Ref;

void ShopScreen::OnEnable() {
  HideAllCharacters();
  CharacterInitialization();
  if (topBar) topBar->Initialization();
  UpdatePrices();
  CheckForLocks();
  menus::Show(rotHand, true);
}

void ShopScreen::Update() {
  if (AdsManager::TakeReward(VideoPurpose())) GoogleRewardPlayer();
}

void ShopScreen::ShowModel(int index, bool shown) {
  if (index >= 0 && index < ModelCount()) menus::Show(models[static_cast<size_t>(index)], shown);
}

void ShopScreen::HideAllCharacters() {
  for (int i = 0; i < ModelCount(); ++i) ShowModel(i, false);
}

void ShopScreen::CharacterInitialization() {
  currentIndex = FirstIndex();
  ShowIndex(currentIndex);
}

int ShopScreen::LastIndex() const { return std::max(ModelCount() - 1, 0); }

// Indices come from the profile and from buttons: one past the models would
// show nothing and offer a Buy button for no item, so it shows the nearest model.
int ShopScreen::InRange(int index) const {
  const int clamped = std::clamp(index, 0, LastIndex());
  if (clamped != index)
    engine::Log::Warning(name() + ": item " + std::to_string(index) + " is not on show here (0 to " +
                         std::to_string(LastIndex()) + "); showing item " + std::to_string(clamped));
  return clamped;
}

// Shows item `index` with a fresh camera, its stats, ownership and price.
void ShopScreen::ShowIndex(int index) {
  ShowModel(currentIndex, false);
  currentIndex = InRange(index);
  ShowModel(currentIndex, true);
  RecreateCamera();
  ShowStats(currentIndex);
  CheckForLocks();
  UpdatePrices();
}

void ShopScreen::RecreateCamera() {
  if (cam) GameObject::Destroy(cam.Get());
  cam.Reset();
  if (!showcaseCamera || !cameraIns) return;
  const engine::Transform& at = cameraIns->transform();
  cam.Reset(showcaseCamera->Instantiate(at.position(), at.rotation()));
  if (!cam) return;
  if (auto* orbit = cam->GetComponent<kit::OrbitCamera>()) orbit->SetTarget(cameraViewPos.Get());
}

void ShopScreen::NextCharacter() {
  menus::PlayClick(buttonAudioSource);
  // Compared before adding: the index never steps past the int range.
  ShowIndex(currentIndex < LastIndex() ? currentIndex + 1 : LastIndex());
}

void ShopScreen::PreviousCharacter() {
  menus::PlayClick(buttonAudioSource);
  ShowIndex(currentIndex > 0 ? currentIndex - 1 : 0);
}

void ShopScreen::SelectCharacterByIndex(int i) {
  menus::PlayClick(buttonAudioSource);
  ShowIndex(i);
}

void ShopScreen::CheckForLocks() {
  const bool owned = Owned();
  menus::Show(lockImageOfChar, !owned);
  menus::Show(purchaseCharacterButton, !owned);
  if (priceText && priceText->gameObject()->parent()) priceText->gameObject()->parent()->SetActive(!owned);
  menus::Show(selectCharacterButton, owned);
}

void ShopScreen::UpdatePrices() {
  if (!priceText || !gameData) return;
  auto price = GameData::At(Prices(), currentIndex);
  priceText->SetText(price ? std::to_string(*price) : std::string());
}

void ShopScreen::BuyCharacter() {
  menus::PlayClick(buttonAudioSource);
  auto price = gameData ? GameData::At(Prices(), currentIndex) : std::nullopt;
  if (!price) {
    engine::Log::Warning(name() + ": item " + std::to_string(currentIndex) +
                         " has no price; it cannot be bought");
    return;
  }
  if (P::GetCash() < *price) {
    menus::Show(needCashDialoge, true);
    engine::Platform::Vibrate();
    return;
  }
  // The cash never goes without the item: both are stored or neither is, and
  // the screen then shows what the profile holds.
  P::Batch batch;
  StoreOwned(currentIndex);
  P::DeductCash(*price);
  if (!batch.Commit())
    engine::Log::Warning(name() + ": the purchase of item " + std::to_string(currentIndex) +
                         " could not be stored; the cash is kept");
  CheckForLocks();
  if (topBar) topBar->Initialization();
}

void ShopScreen::GoToPreviousScreen() {
  // Opened straight from the main menu with no screen to return to: stay rather than show nothing.
  if (!previousScreen) return;
  menus::Show(ownScreen, false);
  previousScreen->SetActive(true);
}

void ShopScreen::GetFreeCoins() {
  menus::AskForFreeCash(VideoPurpose(), buttonAudioSource, [this] { NoReward(); });
}

void ShopScreen::GoogleRewardPlayer() {
  menus::PayFreeCoins(infoDialoge.Get(), topBar.Get(), needCashDialoge.Get());
}

void ShopScreen::NoReward() { menus::RefuseFreeCoins(infoDialoge.Get(), needCashDialoge.Get()); }

void ShopScreen::ForTurorial() { StartRoutine("Walkthrough", Walkthrough()); }

engine::Routine ShopScreen::Walkthrough() {
  // Every button on show is locked while the models parade, and every one of
  // them (the buy button too, shown or not) works again afterwards.
  std::vector<Ref<engine::Button>> locked;
  for (engine::Button* button : GameObject::FindObjectsOfType<engine::Button>()) {
    button->interactable = false;
    locked.emplace_back(button);
  }
  if (auto* buy =
          purchaseCharacterButton ? purchaseCharacterButton->GetComponent<engine::Button>() : nullptr) {
    buy->interactable = false;
    locked.emplace_back(buy);
  }
  menus::Show(tutorialGuide, true);
  if (guideText) guideText->StartTyping(Greeting(), 0);
  for (int i = 0; i < ModelCount(); ++i) {
    SelectCharacterByIndex(i);
    co_await engine::WaitForSeconds(kWalkthroughStep);
  }
  SelectCharacterByIndex(0);
  menus::Show(tutorialGuide, false);
  if (guideText) guideText->Stop();
  for (auto& button : locked)
    if (button) button->interactable = true;
}
