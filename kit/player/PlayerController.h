// The player: hit points and death, hunger and thirst, the zoom, back-stab
// and pause state, the HUD it drives, and the way to the player's other kit
// components (movement, look, aim, input, inventory, weapon pivot, camera).
//
// Death happens once, when the hit points reach 0; it raises `onDeath`, whose
// calls a template binds to the level logic by type and operation, without a
// target (see PersistentCall). The HUD
// objects come from the level's HUD registry (PlayerHud) at start; without one
// the player still works. The pause flags belong to the player's own menu
// (PlayerMenu); when no such menu takes the menu input, that input goes to the
// game's own pause screen (GamePause).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/Vec2.h"
#include "engine/ui/UiEvent.h"
#include "kit/combat/Damageable.h"
#include "kit/platform/KitProfileKeys.h"
#include "kit/player/PlayerHud.h"

namespace kit {

class AimController;
class CameraController;
class InputMapper;
class LookController;
class MovementController;
class WeaponInventory;
class WeaponPivot;

class PlayerController : public engine::Component, public Damageable {
  ENGINE_TYPE(PlayerController, engine::Component)
 public:
  static constexpr const char* kGameTypeKey = profilekeys::kGameType;
  static constexpr int kGameTypes = 3;  // story, faction war, wave survival

  // --- Designer settings and their live values ----------------------------
  float hitPoints = 100, maximumHitPoints = 100;
  bool invulnerable = false;
  float painFadeTime = 0.75f;  // s for the red pain flash to clear
  bool usePlayerHunger = false, usePlayerThirst = false;
  float maxHungerPoints = 100, maxThirstPoints = 100;
  float hungerPoints = 0, thirstPoints = 0;    // rise with time; at the maximum they hurt
  float hungerRate = 0.4f, thirstRate = 0.6f;  // points per second
  float starvationDamage = 2;                  // hit points per second at full hunger or thirst
  bool showAmmo = true;                        // the HUD shows the weapon's ammunition
  float backstabRange = 1.5f;                  // m from the eye to an NPC's back
  float hitMarkerTime = 0.3f;                  // s the hit marker stays up
  bool zoomHold = false;                       // zoom while the input is held instead of toggling
  engine::UiEvent<> onDeath;

  // --- State --------------------------------------------------------------
  bool zoomed = false;    // aiming down the sights
  bool backstab = false;  // the eye is on the back of an NPC within reach
  bool paused = false;    // the player's menu stopped the game
  bool menuDisplayed = false;
  float menuTime = 1;    // the time scale to restore when the menu closes
  int gameType = 0;      // the stored "Game Type", read at start
  float hitTime = -100;  // game time of the last hit the player scored
  float painAlpha = 0;   // the pain flash's opacity now
  // The last damage taken: its count since the start, its game time, and where it
  // came from when it came from somewhere (a shot, a blast; not hunger).
  struct TakenHit {
    int count = 0;
    float time = -100;
    engine::Vec3 from;
    bool directed = false;
  };
  TakenHit lastHit;
  float crosshairSpread = 0;  // the held weapon's spread now (set by the weapon); opens the crosshair
  static constexpr float kCrosshairOpening = 25;  // share of its size the crosshair opens per unit of spread

  bool dead() const { return dead_; }
  void ApplyDamage(const DamageInfo& info) override;
  void ApplyDamage(float amount);
  // Changes hunger or thirst by `amount` (negative feeds), held to 0..maximum.
  void UpdateHunger(float amount);
  void UpdateThirst(float amount);
  // Reloads the scene being played, with the game clock running again.
  void RestartMap();
  // The player's shot hit something: shows the hit marker.
  void UpdateHitTime();
  void OpenMenu();
  void CloseMenu();
  // Stops play from outside (the window lost its focus): opens the player's
  // menu when one takes the menu input, else the game's pause screen.
  void Pause();

  MovementController* movement() const;
  LookController* look() const;
  AimController* aim() const;
  InputMapper* input() const;
  WeaponInventory* inventory() const;
  WeaponPivot* pivot() const;
  CameraController* cameraController() const;
  const PlayerHudObjects& hud() const { return hud_; }

  static void Describe(engine::TypeBuilder<PlayerController>& t);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Die();
  void UpdateZoom();
  void UpdateBackstab();
  void UpdateNeeds(float dt);
  void UpdateHud(float dt);
  void ReadGameType();
  void MenuInput();
  static bool MenuTakesInput();

  bool dead_ = false;
  PlayerHudObjects hud_;
  engine::Vec2 crosshairRest_;                                  // the crosshair rectangle's size at rest
  int shownHealth_ = -1, shownHunger_ = -1, shownThirst_ = -1;  // read-outs last written to the HUD
  engine::Ref<MovementController> movement_;
  engine::Ref<LookController> look_;
  engine::Ref<AimController> aim_;
  engine::Ref<InputMapper> input_;
  engine::Ref<WeaponInventory> inventory_;
  engine::Ref<WeaponPivot> pivot_;
  engine::Ref<CameraController> camera_;
};

}  // namespace kit
