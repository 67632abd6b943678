// The game's pause screen as the player controller reaches it (GamePause):
// the pause key (Esc or Tab, a gamepad's Start) presses the pause button in
// play and the pause screen's Resume while it shows, so the key reaches
// exactly what those buttons offer, and only while the level is in play:
// on the objective and outcome screens the key does nothing.
// Losing the window's focus presses the pause button only.
//
//   {"type": "PauseKey", "pauseButton": "GameUI/Hud/Pause",
//    "resumeButton": "GameUI/PauseScreen/Panel/Resume"}
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "kit/player/GamePause.h"

class PauseKey : public engine::Component, public kit::GamePause {
  ENGINE_TYPE(PauseKey, engine::Component)
 public:
  engine::Ref<engine::Button> pauseButton, resumeButton;

  void TogglePause() override;
  void Pause() override;

  static void Describe(engine::TypeBuilder<PauseKey>& t) {
    t.Field("pauseButton", &PauseKey::pauseButton).Field("resumeButton", &PauseKey::resumeButton);
  }

 protected:
  void Awake() override { Install(*this); }
};
