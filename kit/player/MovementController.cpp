/*
 * Turns input and trigger volumes into one capsule sweep per fixed step, and the result into the
 * state other code reads. FixedUpdate settles water and ladders first, then stance, sprint, the
 * wanted velocity and the sweep, because later stages read flags set by earlier ones. The ground
 * found by one sweep decides the stance, sprint and jump of the next step, and the velocity
 * carries over too. Breath, carrying and the weapon flags follow. Without a CapsuleCollider,
 * FixedUpdate does nothing.
 */
#include "kit/player/MovementController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "kit/camera/AimController.h"
#include "kit/combat/Damageable.h"
#include "kit/input/InputMapper.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/inventory/WeaponSlot.h"
#include "kit/player/PlayerController.h"

namespace kit {

using engine::Vec3;

namespace {
constexpr float kAxisDeadzone = 0.1f;
constexpr float kMovingSpeed = 0.2f;      // m/s of real travel that counts as moving
constexpr float kEyeProbeRadius = 0.05f;  // the eye is a small sphere for the water test
constexpr float kBreathRefill = 5;        // seconds of breath regained per second above water
constexpr float kSwimSinkSpeed = 0.5f;    // m/s a swimmer sinks without input
constexpr float kSwimVerticalAccel = 10;  // m/s² toward the swim speed
constexpr float kCarryFollow = 0.5f;      // share of the gap a carried object closes per step
// How far a gun drops while the player climbs (the aim controller's climb offset); a
// weapon that drops further (a melee weapon) sets its own.
constexpr float kGunClimbOffset = -0.4f;
constexpr float kTeleportDistance = 0.01f;  // m the feet may move between steps without a step

Vec3 Planar(Vec3 v) { return {v.x, 0, v.z}; }
bool Active(float axis) { return std::fabs(axis) > kAxisDeadzone; }
}  // namespace

void MovementController::Describe(engine::TypeBuilder<MovementController>& t) {
  t.Field("walkSpeed", &MovementController::walkSpeed)
      .Field("sprintSpeed", &MovementController::sprintSpeed)
      .Field("crouchSpeed", &MovementController::crouchSpeed)
      .Field("proneSpeed", &MovementController::proneSpeed)
      .Field("swimSpeed", &MovementController::swimSpeed)
      .Field("climbSpeed", &MovementController::climbSpeed)
      .Field("acceleration", &MovementController::acceleration)
      .Field("airControl", &MovementController::airControl)
      .Field("jumpSpeed", &MovementController::jumpSpeed)
      .Field("gravityMultiplier", &MovementController::gravityMultiplier)
      .Field("slopeLimit", &MovementController::slopeLimit)
      .Field("stepOffset", &MovementController::stepOffset)
      .Field("skinWidth", &MovementController::skinWidth)
      .Field("standingHeight", &MovementController::standingHeight)
      .Field("crouchingHeight", &MovementController::crouchingHeight)
      .Field("proneHeight", &MovementController::proneHeight)
      .Field("standingCamHeight", &MovementController::standingCamHeight)
      .Field("crouchingCamHeight", &MovementController::crouchingCamHeight)
      .Field("proneCamHeight", &MovementController::proneCamHeight)
      .Field("camHeightSpeed", &MovementController::camHeightSpeed)
      .Field("fallDamageThreshold", &MovementController::fallDamageThreshold)
      .Field("fallDamageMultiplier", &MovementController::fallDamageMultiplier)
      .Field("holdBreathTime", &MovementController::holdBreathTime)
      .Field("drownDamage", &MovementController::drownDamage)
      .Field("maxGrabMass", &MovementController::maxGrabMass)
      .Field("grabDistance", &MovementController::grabDistance)
      .Field("carryDistance", &MovementController::carryDistance)
      .Field("forwardSprintOnly", &MovementController::forwardSprintOnly)
      .Field("sprintReload", &MovementController::sprintReload)
      .Field("playerHeightMod", &MovementController::playerHeightMod)
      .Field("collisionMask", &MovementController::collisionMask);
}

void MovementController::Awake() {
  capsule_.Reset(GetComponent<engine::CapsuleCollider>());
  if (!capsule_) {
    engine::Log::Error("MovementController on '" + gameObject()->Path() + "' needs a CapsuleCollider");
    return;
  }
  input_.Reset(GetComponent<InputMapper>());
  player_.Reset(GetComponent<PlayerController>());
  // Also centres the collider at half its height, which puts its bottom at the object's origin,
  // where the sweeps take the feet to be.
  SetHeight(standingHeight);
  camMidHeight = standingCamHeight;
  breathLeft_ = holdBreathTime;
  lastFeet_ = transform().position();
  peakHeight_ = lastFeet_.y;
}

// Built anew for each use, since the capsule's height changes with the stance.
CapsuleSettings MovementController::Settings() const {
  CapsuleSettings s;
  s.radius = capsule_->radius;
  s.height = capsule_->height;
  s.stepOffset = stepOffset;
  s.slopeLimit = slopeLimit;
  s.skinWidth = skinWidth;
  s.layerMask = static_cast<std::uint32_t>(collisionMask);
  return s;
}

Vec3 MovementController::EyePosition() const { return transform().position() + Vec3(0, camMidHeight, 0); }

WeaponSlot* MovementController::CurrentWeapon() const {
  WeaponInventory* inventory = player_ ? player_->inventory() : nullptr;
  return inventory ? inventory->CurrentSlot() : nullptr;
}

// Setting lastFeet_ and the peak together keeps the change of place from counting as a fall. With
// grounded cleared, the next sweep neither steps up ledges nor snaps down.
void MovementController::Teleport(Vec3 feet) {
  transform().SetPosition(feet);
  lastFeet_ = feet;
  velocity_ = {};
  peakHeight_ = feet.y;
  fallingDistance = 0;
  grounded = jumping = false;
}

// Presses are caught in whichever of FixedUpdate and Update sees the frame
// first and used by the next fixed step, so a frame without a fixed step
// loses none.
void MovementController::LatchInput() {
  long long frame = engine::Time::frameCount();
  // A frame is read once even when several fixed steps run in it, so one press of Crouch cannot
  // toggle twice. The |= below keeps an earlier frame's press until FixedUpdate clears it.
  if (!input_ || frame == latchedFrame_) return;
  latchedFrame_ = frame;
  latched_.jump |= input_->Pressed(InputAction::Jump);
  latched_.crouch |= input_->Pressed(InputAction::Crouch);
  latched_.prone |= input_->Pressed(InputAction::Prone);
  latched_.use |= input_->Pressed(InputAction::Use);
  latched_.reload |= input_->Pressed(InputAction::Reload);
}

void MovementController::Update() { LatchInput(); }

void MovementController::FixedUpdate() {
  if (!capsule_) return;
  LatchInput();
  float dt = engine::Time::deltaTime();
  // Step and UpdateCarry divide by dt. Presses latched so far are kept for the next step that
  // runs.
  if (dt <= 0) return;
  // A dead body still falls and collides; it loses only its move axes and latched presses. A body
  // without a PlayerController counts as alive.
  bool alive = !player_ || !player_->dead();
  inputX = alive && input_ ? input_->Axis(InputAxis::Horizontal) : 0;
  inputY = alive && input_ ? input_->Axis(InputAxis::Vertical) : 0;
  if (!alive) latched_ = {};
  UpdateVolumes();
  UpdateStance();
  const bool wasSprinting = sprint;
  UpdateSprint();
  velocity_ = WantedVelocity(dt);
  Step(dt);
  UpdateBreath(dt);
  // Runs before UpdateCarry, so a body grabbed now gets its first pull, and sets holdingObject,
  // within this step.
  if (latched_.use) GrabOrDrop();
  UpdateCarry(dt);
  if (latched_.reload && sprint && sprintReload)
    if (WeaponSlot* weapon = CurrentWeapon()) weapon->CheckForReload();
  PublishWeaponState(wasSprinting);
  latched_ = {};
}

// Changes only, so that a weapon's own hide and climb drop stand until the body's reason changes.
void MovementController::PublishWeaponState(bool wasSprinting) {
  const bool hide = lowerGunForClimb || lowerGunForSwim || holdingObject;
  if (hide != bodyHidWeapon_) {
    hideWeapon = bodyHidWeapon_ = hide;
    if (AimController* aim = player_ ? player_->aim() : nullptr)
      aim->climbOffset = lowerGunForClimb ? kGunClimbOffset : 0;
  }
  if (sprint != wasSprinting)
    if (WeaponInventory* inventory = player_ ? player_->inventory() : nullptr)
      inventory->sprintSwitchTime = engine::Time::time();
}

// --- Stances ----------------------------------------------------------------

bool MovementController::SetHeight(float height) {
  // Only growing needs the room test; a shorter capsule stays inside the space the body already
  // fills. On false nothing has changed, so the caller can keep the old stance.
  if (height > capsule_->height && !CapsuleMover(Settings()).HasRoomFor(transform().position(), height))
    return false;
  capsule_->height = height;
  // Half the height keeps the feet in place: going from 1.8 to 1.2 m moves the centre from 0.9 to
  // 0.6.
  capsule_->center = Vec3(0, height * 0.5f, 0);
  return true;
}

void MovementController::UpdateStance() {
  // The new stance is worked out in local flags and committed only if the capsule fits. When
  // several presses arrive together the later block wins: Crouch over Prone, and Jump over both
  // when the player is already down.
  bool toCrouch = crouched, toProne = prone;
  if (latched_.prone) {
    toProne = !prone && grounded;
    toCrouch = false;
  }
  if (latched_.crouch) {
    // From prone, Crouch rises to a crouch instead of standing up; otherwise it toggles.
    toCrouch = prone || !crouched;
    toProne = false;
  }
  if (latched_.jump && (crouched || prone)) {
    toCrouch = toProne = false;
    latched_.jump = false;  // the jump input stands the player up
  }
  float height = toProne ? proneHeight : toCrouch ? crouchingHeight : standingHeight;
  // SetHeight is tried only when the stance changes. Without head room the flags stay as they were
  // and the press is spent.
  if ((toCrouch != crouched || toProne != prone) && SetHeight(height)) {
    risingFromProne |= prone && !toProne;
    crouched = toCrouch;
    prone = toProne;
  }
}

// --- Volumes: water and ladders ---------------------------------------------

void MovementController::UpdateVolumes() {
  // The body is tested with a sphere around the capsule's middle, so shallow water does not count.
  // At a height of 1.8 m and a radius of 0.4 m it covers 0.5 to 1.3 m above the feet.
  Vec3 center = transform().position() + capsule_->center;
  inWater = onLadder_ = holdingBreath = false;
  engine::Physics::OverlapSphere(center, capsule_->radius, overlaps_);
  for (engine::Collider* c : overlaps_) {
    if (!c || !c->isTrigger) continue;
    inWater |= c->gameObject()->tag == "Water";
    onLadder_ |= c->gameObject()->tag == "Ladder";
  }
  // Tested apart from the body, so a swimmer whose eye is above the surface regains breath. The
  // eye height is the one the previous step left.
  engine::Physics::OverlapSphere(EyePosition(), kEyeProbeRadius, overlaps_);
  for (engine::Collider* c : overlaps_) holdingBreath |= c && c->isTrigger && c->gameObject()->tag == "Water";
}

void MovementController::UpdateSprint() {
  bool held = input_ && input_->Held(InputAction::Sprint);
  if (!held) cancelSprint = false;
  bool direction = forwardSprintOnly ? inputY > kAxisDeadzone : Active(inputX) || Active(inputY);
  // Allowing jumping as well as grounded carries a sprint through a jump, while walking off a
  // ledge ends it.
  bool able = held && !cancelSprint && (grounded || jumping) && !crouched && !prone && !inWater &&
              !onLadder_ && !holdingObject && direction;
  // cancelSprint outlasts the shot or zoom: the sprint key must be let go before sprinting
  // resumes. able implies held, so input_ is set here.
  if (able && (input_->Held(InputAction::Fire) || input_->Pressed(InputAction::Zoom))) {
    cancelSprint = true;
    able = false;
  }
  if (able && !sprint)
    if (WeaponSlot* weapon = CurrentWeapon()) weapon->CancelWeaponPull(true);
  sprint = able;
}

// --- Motion -----------------------------------------------------------------

Vec3 MovementController::WantedVelocity(float dt) {
  // The axes are flattened and normalized again, so a tilted body walks no slower.
  Vec3 wish =
      Planar(transform().right()).Normalized() * inputX + Planar(transform().forward()).Normalized() * inputY;
  // Caps the diagonal: full input on both axes has length 1.41 and would be that much faster.
  // Shorter input is kept, so a half-pushed stick walks at half speed.
  if (wish.Magnitude() > 1) wish = wish.Normalized();
  float speed = prone ? proneSpeed : crouched ? crouchSpeed : sprint ? sprintSpeed : walkSpeed;
  if (inWater && !grounded) speed = swimSpeed;
  // The horizontal speed changes by a limited amount per step. With the default 40 m/s² and a step
  // of 0.02 s that is 0.8 m/s on the ground, so 4.5 m/s takes six steps; in the air it is 0.24.
  Vec3 planar =
      Vec3::MoveTowards(Planar(velocity_), wish * speed, acceleration * (grounded ? 1 : airControl) * dt);
  float vy = velocity_.y;
  climbing = onLadder_ && Active(inputY);
  lowerGunForClimb = climbing;
  // The ladder comes first and so overrides water, jumping and gravity: without vertical input the
  // player hangs still.
  if (onLadder_) {
    vy = climbing ? inputY * climbSpeed : 0;
  } else if (inWater && !grounded) {
    bool up = input_ && input_->Held(InputAction::Jump);
    vy = engine::Mathf::MoveTowards(vy, up ? swimSpeed : -kSwimSinkSpeed, kSwimVerticalAccel * dt);
  } else if (grounded && latched_.jump && !holdingObject) {
    // Besides setting the speed, jumping tells Step to sweep as ungrounded; otherwise the snap to
    // the ground could cancel the take-off.
    vy = jumpSpeed;
    jumping = true;
  } else if (grounded) {
    // No downward speed is needed to follow a slope, because the sweep snaps a grounded capsule
    // down.
    vy = 0;
  } else {
    vy += engine::Physics::gravity().y * gravityMultiplier * dt;
  }
  return {planar.x, vy, planar.z};
}

void MovementController::Step(float dt) {
  Vec3 from = transform().position();
  // Moved by other code since the last step (a spawn, a teleport): no fall counts from before.
  if ((from - lastFeet_).SqrMagnitude() > kTeleportDistance * kTeleportDistance) peakHeight_ = from.y;
  bool wasGrounded = grounded;
  CapsuleMove move = CapsuleMover(Settings()).Move(from, velocity_ * dt, grounded && !jumping);
  transform().SetPosition(move.feet);
  // Being put out of a body it overlapped is a change of place, not a speed to carry on with.
  Vec3 travelled = (move.feet - from - move.pushedOut) / dt;
  // Horizontal speed comes from the real travel, so running into a wall uses it up. Vertical speed
  // does not: a 0.4 m step up within 0.02 s would read as 20 m/s and throw the player upward.
  velocity_ = {travelled.x, velocity_.y, travelled.z};
  if ((move.hitCeiling && velocity_.y > 0) || (move.grounded && velocity_.y < 0)) velocity_.y = 0;
  // While still rising the body is not grounded, even if the sweep touched ground, so the first
  // step of a jump is no landing.
  grounded = move.grounded && velocity_.y <= 0;
  moving = (Active(inputX) || Active(inputY)) && Planar(travelled).Magnitude() > kMovingSpeed;
  lowerGunForSwim = inWater && !grounded;
  // Climbing and swimming keep the peak at the feet, so a fall is measured from where the player
  // leaves the ladder or the water.
  if (onLadder_ || inWater) peakHeight_ = move.feet.y;
  peakHeight_ = std::max(peakHeight_, move.feet.y);
  fallingDistance = peakHeight_ - move.feet.y;
  // Must come before the reset below, since Land takes its damage from fallingDistance.
  if (grounded && !wasGrounded) Land();
  if (grounded) {
    peakHeight_ = move.feet.y;
    fallingDistance = 0;
  }
  lastFeet_ = move.feet;
  float eye = prone ? proneCamHeight : crouched ? crouchingCamHeight : standingCamHeight;
  camMidHeight = engine::Mathf::MoveTowards(camMidHeight, eye, camHeightSpeed * dt);
  // Ends when the eye reaches the height of the new stance, which may be a crouch, or when the
  // player lies down again.
  if (risingFromProne && (prone || camMidHeight >= eye)) risingFromProne = false;
}

void MovementController::Land() {
  // Only the part beyond the threshold hurts: with the defaults, a fall of 6.5 m costs (6.5 - 4.5)
  // * 12 = 24 hit points.
  if (!inWater && fallingDistance > fallDamageThreshold)
    Hurt((fallingDistance - fallDamageThreshold) * fallDamageMultiplier);
  fallingDistance = 0;
  jumping = false;
}

void MovementController::UpdateBreath(float dt) {
  if (!holdingBreath) {
    // Five seconds return per second, so an empty 15 s breath is full again after 3 s.
    breathLeft_ = std::min(holdBreathTime, breathLeft_ + kBreathRefill * dt);
    return;
  }
  // Runs on below zero while drowning, so a player who drowned for 5 s starts refilling from -5
  // and needs 4 s for a full breath.
  breathLeft_ -= dt;
  if (breathLeft_ <= 0) Hurt(drownDamage * dt);
}

void MovementController::Hurt(float amount) {
  auto* body = gameObject()->GetComponent<Damageable>();
  if (!body || amount <= 0) return;
  DamageInfo info;
  info.amount = amount;
  info.direction = Vec3(0, -1, 0);
  info.attackerPosition = transform().position();
  body->ApplyDamage(info);
}

// --- Carrying light objects -------------------------------------------------

void MovementController::GrabOrDrop() {
  // Use drops what is carried before it looks for anything new. The dropped body keeps the
  // velocity UpdateCarry last gave it.
  if (carried_) {
    carried_.Reset();
    holdingObject = false;
    return;
  }
  auto* camera = gameObject()->GetComponentInChildren<engine::Camera>();
  Vec3 forward = camera ? camera->transform().forward() : transform().forward();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(EyePosition(), forward, hit, grabDistance,
                                static_cast<std::uint32_t>(collisionMask)))
    return;
  engine::Rigidbody* body = hit.rigidbody;
  // Fixed scenery has no rigidbody, and a kinematic one would not answer to the velocity that
  // carrying sets.
  if (!body || body->isKinematic || body->mass > maxGrabMass) return;
  carried_.Reset(body);
  if (WeaponSlot* weapon = CurrentWeapon()) weapon->CancelWeaponPull(true);
}

void MovementController::UpdateCarry(float dt) {
  engine::Rigidbody* body = carried_.Get();
  holdingObject = body && body->isActiveAndEnabled();
  if (!holdingObject) {
    carried_.Reset();
    return;
  }
  auto* camera = gameObject()->GetComponentInChildren<engine::Camera>();
  Vec3 forward = camera ? camera->transform().forward() : transform().forward();
  Vec3 gap = EyePosition() + forward * carryDistance - body->position();
  // With the default grab distance, the object is let go once it is more than 5 m from its carry
  // point.
  if (gap.Magnitude() > grabDistance * 2) {  // snagged on something: let go
    carried_.Reset();
    holdingObject = false;
    return;
  }
  // Driven by velocity and not by position, so physics still stops the object at walls. A gap of
  // 0.2 m at a 0.02 s step gives 5 m/s, which covers 0.1 m, half the gap.
  body->SetVelocity(gap * (kCarryFollow / dt));
  body->SetAngularVelocity({});
}

}  // namespace kit
