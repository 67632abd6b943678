// The weapon showcase, the last screen before play. It always opens on weapon
// 1; buying stores ownership and cash together; selecting an owned weapon
// stores "CurrentlySelectedGun" and loads the campaign "Map" names.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "game/menus/SceneLoadProgress.h"
#include "game/menus/ShopScreen.h"

class GearSelection : public ShopScreen, public menus::CampaignSceneLoad {
  ENGINE_TYPE(GearSelection, ShopScreen)
 public:
  struct Stats {
    float damage, accuracy, ammo;
  };
  // Stat bars by weapon index; other weapons leave the bars as they were.
  static constexpr std::array<Stats, 6> kStats = {{{0.7f, 0.7f, 0.5f},
                                                   {0.5f, 0.65f, 0.5f},
                                                   {0.65f, 0.7f, 0.7f},
                                                   {0.8f, 0.5f, 0.7f},
                                                   {0.65f, 0.7f, 1.0f},
                                                   {1.0f, 0.8f, 0.3f}}};
  static constexpr int kFirstWeaponShown = 1;

  engine::Ref<engine::Image> damageImg, accuracyImg, fireRateImg, rangeImg, ammoImg;
  // The guns themselves in shop order (templates/weapons/...): the Fire Rate
  // and Range bars show their own numbers, against the best of the shop.
  std::vector<std::shared_ptr<const engine::Template>> gunTemplates;

  void SelectCharacter();
  void SelectSkin(int j);
  void YesGunSelectionReward() { GoogleRewardPlayer(); }
  void NoGunSelectionReward() { NoReward(); }

  static void Describe(engine::TypeBuilder<GearSelection>& t);

 protected:
  const std::vector<int>& Prices() const override { return gameData->gunPrice; }
  bool IsOwned(int index) const override;
  void StoreOwned(int index) override;
  void ShowStats(int index) override;
  int FirstIndex() const override { return kFirstWeaponShown; }
  std::string Greeting() const override;
  int VideoPurpose() const override { return AdsManager::kGunSelection; }

 private:
  struct Handling {
    float secondsPerShot = 0, range = 0;  // 0: not a gun the shop could read
  };
  const std::vector<Handling>& GunHandling();

  std::vector<Handling> handling_;  // read from gunTemplates once
};
