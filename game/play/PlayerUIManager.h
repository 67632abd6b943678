// The registry of the play-time HUD objects the player controller takes when
// it is created, and the automatic-fire switch of the HUD: with automatic
// fire the weapon fires by itself and the on-screen fire button goes away.
// The first level offers no switch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "kit/player/PlayerHud.h"

// The HUD objects are the registry's own fields, by the names the player
// controller knows them by.
class PlayerUIManager : public engine::Component, public kit::PlayerHud, public kit::PlayerHudObjects {
  ENGINE_TYPE(PlayerUIManager, engine::Component)
 public:
  // The scene's HUD registry, or null when none is awake.
  static PlayerUIManager* instance();

  engine::Ref<engine::GameObject> fireButton;
  engine::Ref<engine::Toggle> autoFireToggle;

  kit::PlayerHudObjects HudObjects() const override { return *this; }

  void InitAutoFireButton();
  void InitToggleButton();
  void ToggleAutoFire();

  static void Describe(engine::TypeBuilder<PlayerUIManager>& t);

 protected:
  void Awake() override;
  void OnEnable() override;
};
