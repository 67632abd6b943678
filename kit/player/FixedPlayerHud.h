// A HUD registry for scenes without level play (test arenas, the tools'
// scenes): it names the HUD objects in the scene's own content and installs
// itself as the player's PlayerHud when it wakes. Gameplay scenes use the
// level's own registry instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/player/PlayerHud.h"

namespace kit {

class FixedPlayerHud : public engine::Component, public PlayerHud {
  ENGINE_TYPE(FixedPlayerHud, engine::Component)
 public:
  PlayerHudObjects objects;

  PlayerHudObjects HudObjects() const override { return objects; }

  static void Describe(engine::TypeBuilder<FixedPlayerHud>& t) {
    t.Field("ammoUiObj", &FixedPlayerHud::ammo_)
        .Field("ammoUiObjShadow", &FixedPlayerHud::ammoShadow_)
        .Field("crosshairUiObj", &FixedPlayerHud::crosshair_)
        .Field("crosshairUiRect", &FixedPlayerHud::crosshairRect_)
        .Field("hitmarkerUiObj", &FixedPlayerHud::hitmarker_);
  }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::GameObject> ammo_, ammoShadow_, crosshair_, crosshairRect_, hitmarker_;
};

}  // namespace kit
