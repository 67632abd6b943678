/*
 * Keeps the player's vital state and turns it into HUD output. Awake finds the sibling and child
 * components, Start reads the stored game type and copies the HUD objects, and Update then handles
 * menu input, death by falling, zoom, back-stab and needs before it refreshes the HUD. Damage from
 * outside and from starvation meets in one ApplyDamage, which records the hit for other components
 * to read and leads to Die. Pausing goes either to the player's own menu, with the clock stopped
 * here, or to the game's pause screen.
 */
#include "kit/player/PlayerController.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/camera/AimController.h"
#include "kit/camera/CameraController.h"
#include "kit/camera/LookController.h"
#include "kit/camera/WeaponPivot.h"
#include "kit/combat/PhysicsLayers.h"
#include "kit/combat/WorldFloor.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/player/GamePause.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerMenu.h"

namespace kit {

using engine::Vec3;

namespace {
constexpr float kPainPerHitPoint = 0.02f;  // flash opacity per hit point lost
constexpr float kMaxPain = 0.6f;
// Cosine of 60 degrees, compared with the dot product of two unit vectors.
constexpr float kBehindDot = 0.5f;  // the NPC faces away within 60 degrees
constexpr std::uint32_t kBackstabMask = layers::kPlayerRayMask;

void SetText(const engine::Ref<engine::GameObject>& object, const std::string& text) {
  if (!object) return;
  if (auto* widget = object->GetComponent<engine::Text>()) widget->SetText(text);
}

// Writes a whole-number read-out to a text and its shadow when the number changes.
void ShowNumber(int& shown, float value, const engine::Ref<engine::GameObject>& text,
                const engine::Ref<engine::GameObject>& shadow) {
  // Rounding up keeps a living player from reading 0: 0.3 hit points show as 1.
  int rounded = static_cast<int>(std::ceil(value));
  if (rounded == shown) return;
  shown = rounded;
  SetText(text, std::to_string(rounded));
  SetText(shadow, std::to_string(rounded));
}

// Null without a HUD or without a rectangle on the object, so callers test the result.
engine::RectTransform* CrosshairRect(const PlayerHudObjects& hud) {
  return hud.crosshairUiRect ? hud.crosshairUiRect->GetComponent<engine::RectTransform>() : nullptr;
}

// Accepts an empty reference, so the HUD code can run without a registry, and calls the engine
// only on a real change.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

// ApplyDamage is overloaded, so the cast is needed to pick the version that takes a plain number.
void PlayerController::Describe(engine::TypeBuilder<PlayerController>& t) {
  t.Field("hitPoints", &PlayerController::hitPoints)
      .Field("maximumHitPoints", &PlayerController::maximumHitPoints)
      .Field("invulnerable", &PlayerController::invulnerable)
      .Field("painFadeTime", &PlayerController::painFadeTime)
      .Field("usePlayerHunger", &PlayerController::usePlayerHunger)
      .Field("usePlayerThirst", &PlayerController::usePlayerThirst)
      .Field("maxHungerPoints", &PlayerController::maxHungerPoints)
      .Field("maxThirstPoints", &PlayerController::maxThirstPoints)
      .Field("hungerRate", &PlayerController::hungerRate)
      .Field("thirstRate", &PlayerController::thirstRate)
      .Field("starvationDamage", &PlayerController::starvationDamage)
      .Field("showAmmo", &PlayerController::showAmmo)
      .Field("backstabRange", &PlayerController::backstabRange)
      .Field("hitMarkerTime", &PlayerController::hitMarkerTime)
      .Field("zoomHold", &PlayerController::zoomHold)
      .Field("onDeath", &PlayerController::onDeath)
      .Method("ApplyDamage", static_cast<void (PlayerController::*)(float)>(&PlayerController::ApplyDamage))
      .Method("UpdateHunger", &PlayerController::UpdateHunger)
      .Method("UpdateThirst", &PlayerController::UpdateThirst)
      .Method("RestartMap", &PlayerController::RestartMap)
      .Method("UpdateHitTime", &PlayerController::UpdateHitTime);
}

void PlayerController::Awake() {
  movement_.Reset(GetComponent<MovementController>());
  look_.Reset(GetComponent<LookController>());
  aim_.Reset(GetComponent<AimController>());
  input_.Reset(GetComponent<InputMapper>());
  inventory_.Reset(gameObject()->GetComponentInChildren<WeaponInventory>(true));
  pivot_.Reset(gameObject()->GetComponentInChildren<WeaponPivot>(true));
  camera_.Reset(gameObject()->GetComponentInChildren<CameraController>(true));
  // A starting value above the maximum is cut down to it.
  hitPoints = std::min(hitPoints, maximumHitPoints);
}

void PlayerController::Start() {
  ReadGameType();
  // Registries install themselves when they wake, so they are looked up here rather than in Awake.
  // The objects are copied once; a registry installed later is not picked up.
  if (PlayerHud* registry = PlayerHud::Current()) hud_ = registry->HudObjects();
  SetActive(hud_.hitmarkerUiObj, false);
  SetActive(hud_.painFadeObj, false);
  // Must be read before UpdateHud first resizes the rectangle, since every later size is computed
  // from this one.
  if (auto* rect = CrosshairRect(hud_)) crosshairRest_ = rect->sizeDelta;
  SetActive(hud_.hungerUiObj, usePlayerHunger);
  SetActive(hud_.thirstUiObj, usePlayerThirst);
}

// A missing key reads as 0. A value outside 0..2 is logged and played as 0, but the stored setting
// itself is left unchanged.
void PlayerController::ReadGameType() {
  int stored = engine::PlayerPrefs::GetInt(kGameTypeKey, 0);
  gameType = stored;
  if (stored < 0 || stored >= kGameTypes) {
    engine::Log::Warning("PlayerController: stored \"Game Type\" " + std::to_string(stored) +
                         " is not 0, 1 or 2; playing game type 0");
    gameType = 0;
  }
}

MovementController* PlayerController::movement() const { return movement_.Get(); }
LookController* PlayerController::look() const { return look_.Get(); }
AimController* PlayerController::aim() const { return aim_.Get(); }
InputMapper* PlayerController::input() const { return input_.Get(); }
WeaponInventory* PlayerController::inventory() const { return inventory_.Get(); }
WeaponPivot* PlayerController::pivot() const { return pivot_.Get(); }
CameraController* PlayerController::cameraController() const { return camera_.Get(); }

// --- Damage and death -------------------------------------------------------

void PlayerController::ApplyDamage(const DamageInfo& info) {
  // Written as a negated comparison so that a NaN amount is turned away along with zero and
  // negative ones. Once dead_ is set nothing gets past here, so Die cannot run a second time from
  // damage.
  if (dead_ || invulnerable || !(info.amount > 0)) return;
  hitPoints = std::max(hitPoints - info.amount, 0.0f);
  // The raised count is what DamageFeedback watches for. A zero direction marks a hit without an
  // origin, which gets no marker.
  lastHit = {lastHit.count + 1, engine::Time::time(), info.attackerPosition, info.direction != Vec3::Zero()};
  // Flashes add up to the cap: 20 hit points give 0.4, the same from an explosion 0.6, and 50
  // points also stop at 0.6.
  painAlpha = std::min(painAlpha + info.amount * kPainPerHitPoint + (info.explosion ? 0.2f : 0.0f), kMaxPain);
  if (hitPoints <= 0) Die();
}

void PlayerController::ApplyDamage(float amount) {
  DamageInfo info;
  info.amount = amount;
  ApplyDamage(info);
}

void PlayerController::Die() {
  // Set before onDeath is raised, so a handler that deals damage again returns early from
  // ApplyDamage instead of re-entering Die.
  dead_ = true;
  zoomed = backstab = false;
  engine::Log::Info("player died");
  onDeath.Invoke();
}

void PlayerController::UpdateHunger(float amount) {
  hungerPoints = engine::Mathf::Clamp(hungerPoints + amount, 0.0f, maxHungerPoints);
}

void PlayerController::UpdateThirst(float amount) {
  thirstPoints = engine::Mathf::Clamp(thirstPoints + amount, 0.0f, maxThirstPoints);
}

// At the default rates hunger fills in 250 s and thirst in about 167 s. Both being full hurts no
// more than one. The damage goes through ApplyDamage, so an invulnerable player does not starve.
void PlayerController::UpdateNeeds(float dt) {
  if (usePlayerHunger) UpdateHunger(hungerRate * dt);
  if (usePlayerThirst) UpdateThirst(thirstRate * dt);
  bool starving = (usePlayerHunger && hungerPoints >= maxHungerPoints) ||
                  (usePlayerThirst && thirstPoints >= maxThirstPoints);
  if (starving) ApplyDamage(starvationDamage * dt);
}

// --- Menu and map -----------------------------------------------------------

bool PlayerController::MenuTakesInput() {
  const PlayerMenu* menu = PlayerMenu::Current();
  return menu && menu->UsesMainMenu();
}

void PlayerController::OpenMenu() {
  // Without the menuDisplayed check a second call would save the stopped clock's 0 as the scale to
  // restore, and closing the menu would leave the game frozen.
  if (!MenuTakesInput() || menuDisplayed) return;
  menuTime = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  paused = menuDisplayed = true;
  // MenuTakesInput has just found an installed menu, so Component() is not null here.
  PlayerMenu::Component()->SetEnabled(true);
}

void PlayerController::CloseMenu() {
  if (!menuDisplayed) return;
  engine::Time::SetTimeScale(menuTime);
  paused = menuDisplayed = false;
  // The menu may have been destroyed with its scene; the clock and the flags are restored
  // regardless.
  if (engine::Component* menu = PlayerMenu::Component()) menu->SetEnabled(false);
}

// Only ever stops play: OpenMenu ignores an open menu, and the game's screen gets Pause rather
// than TogglePause, so losing focus twice does not resume.
void PlayerController::Pause() {
  if (MenuTakesInput()) return OpenMenu();
  if (GamePause* pause = GamePause::Current()) pause->Pause();
}

void PlayerController::MenuInput() {
  // Tested first, so an open menu can be closed even if it has stopped claiming the menu input.
  if (menuDisplayed) return CloseMenu();
  if (MenuTakesInput()) return OpenMenu();
  if (GamePause* pause = GamePause::Current()) pause->TogglePause();
}

void PlayerController::RestartMap() {
  // The restart may come from a menu that set the scale to 0, so the clock is started before the
  // load.
  engine::Time::SetTimeScale(1);
  paused = menuDisplayed = false;
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void PlayerController::UpdateHitTime() {
  // UpdateHud hides the marker once hitMarkerTime has passed since this moment; a further hit
  // restarts the wait.
  hitTime = engine::Time::time();
  SetActive(hud_.hitmarkerUiObj, true);
}

// --- Per frame --------------------------------------------------------------

void PlayerController::Update() {
  if (input_ && input_->Pressed(InputAction::Menu)) MenuInput();
  float dt = engine::Time::deltaTime();
  // Calls Die directly, so falling out of the world kills an invulnerable player too. The dead_
  // test keeps it from repeating on each later frame.
  if (!dead_ && BelowTheWorld(transform().position())) {
    engine::Log::Info("the player fell out of the world");
    Die();
  }
  if (!dead_) {
    UpdateZoom();
    UpdateBackstab();
    // With the clock stopped dt is 0 and needs stand still.
    if (dt > 0) UpdateNeeds(dt);
  }
  // Runs for a dead player as well, so the flash still fades and the crosshair goes away.
  UpdateHud(dt);
}

void PlayerController::UpdateZoom() {
  MovementController* body = movement_.Get();
  bool blocked = body && (body->sprint || body->hideWeapon || body->holdingObject || body->lowerGunForClimb);
  if (blocked || !input_) {
    // In toggle mode the zoom stays off after the block ends until the input is pressed again; in
    // hold mode it returns while the input is held.
    zoomed = false;
    return;
  }
  if (zoomHold)
    zoomed = input_->Held(InputAction::Zoom);
  else if (input_->Pressed(InputAction::Zoom))
    zoomed = !zoomed;
}

void PlayerController::UpdateBackstab() {
  // Cleared first, so each early return below leaves it false.
  backstab = false;
  CameraController* camera = camera_.Get();
  if (!camera) return;
  const engine::Transform& eye = camera->transform();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(eye.position(), eye.forward(), hit, backstabRange, kBackstabMask)) return;
  engine::GameObject* target = hit.gameObject();
  if (!target || target->tag != "Flesh") return;
  // The ray may strike a child object such as a limb, so the facing is taken from the root.
  engine::Transform& body = target->root()->transform();
  Vec3 toTarget = body.position() - transform().position();
  toTarget.y = 0;
  Vec3 facing = body.forward();
  facing.y = 0;
  // Both vectors are level, so height does not matter. An NPC turned 30 degrees from the line away
  // from the player gives 0.87 and counts; one side-on gives 0.
  backstab = Vec3::Dot(facing.Normalized(), toTarget.Normalized()) > kBehindDot;
}

void PlayerController::UpdateHud(float dt) {
  // The fade speed is fixed, so a full flash of 0.6 clears in painFadeTime and one of 0.3 in half
  // of it.
  if (painFadeTime > 0) painAlpha = std::max(painAlpha - kMaxPain * dt / painFadeTime, 0.0f);
  SetActive(hud_.painFadeObj, painAlpha > 0);
  if (hud_.painFadeObj)
    if (auto* image = hud_.painFadeObj->GetComponent<engine::Image>()) image->color.a = painAlpha;
  ShowNumber(shownHealth_, hitPoints, hud_.healthUiObj, hud_.healthUiObjShadow);
  ShowNumber(shownHunger_, hungerPoints, hud_.hungerUiObj, hud_.hungerUiObjShadow);
  ShowNumber(shownThirst_, thirstPoints, hud_.thirstUiObj, hud_.thirstUiObjShadow);
  if (engine::Time::time() > hitTime + hitMarkerTime) SetActive(hud_.hitmarkerUiObj, false);
  SetActive(hud_.crosshairUiObj, !dead_ && !zoomed);
  if (auto* rect = CrosshairRect(hud_)) {
    // A spread of 0.02 gives 1.5 times the resting size; a negative spread counts as 0.
    const float open = 1 + std::max(crosshairSpread, 0.0f) * kCrosshairOpening;
    rect->sizeDelta = {crosshairRest_.x * open, crosshairRest_.y * open};
  }
}

}  // namespace kit
