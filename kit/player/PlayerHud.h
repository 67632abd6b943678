// The play-time HUD objects the player controller drives, as the level's HUD
// registry offers them. The registry (the game's PlayerUIManager) implements
// PlayerHud and installs itself when it wakes:
//
//   void PlayerUIManager::Awake() { kit::PlayerHud::Install(*this); }
//
// The player works without one (tests, arenas without a HUD).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "kit/player/InstalledComponent.h"

namespace kit {

struct PlayerHudObjects {
  engine::Ref<engine::GameObject> canvasObj, painFadeObj, levelLoadFadeObj;
  engine::Ref<engine::GameObject> healthUiObj, healthUiObjShadow, ammoUiObj, ammoUiObjShadow;
  engine::Ref<engine::GameObject> hungerUiObj, hungerUiObjShadow, thirstUiObj, thirstUiObjShadow;
  engine::Ref<engine::GameObject> helpGuiObj, helpGuiObjShadow, waveUiObj, waveUiObjShadow;
  engine::Ref<engine::GameObject> warmupUiObj, warmupUiObjShadow;
  engine::Ref<engine::GameObject> crosshairUiObj;
  engine::Ref<engine::Image> crosshairUiImage;
  engine::Ref<engine::GameObject> crosshairUiRect;
  engine::Ref<engine::GameObject> hitmarkerUiObj;
  engine::Ref<engine::GameObject> damageMarkerObj;  // points to where the last hit came from
};

class PlayerHud : public InstalledComponent<PlayerHud> {
 public:
  virtual PlayerHudObjects HudObjects() const = 0;

 protected:
  ~PlayerHud() = default;
};

}  // namespace kit
