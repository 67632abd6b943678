/*
 * Turns the player's movement into motion of the weapon holder. LateUpdate compares the yaw that
 * LookController set in Update with the one from its own last run, smooths the difference into
 * sideSway, picks the stance's share and passes on to PlaceHolder. That share scales the walking
 * bob here and the animation angles in LookController::Apply.
 */
#include "kit/camera/AimController.h"

#include <cmath>

#include "engine/core/Time.h"
#include "kit/camera/CamAndWeapAnims.h"
#include "kit/camera/LookController.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/player/MovementController.h"
#include "kit/player/PlayerController.h"

namespace kit {

using engine::Vec3;

namespace {
constexpr float kClimbDropSpeed = 2;  // units of climb offset per second
// Shortest signed turn, so crossing the wrap gives no jump: from 350 to 10 is -340, which becomes
// 20.
float AngleStep(float from, float to) { return std::remainder(to - from, 360.0f); }
}  // namespace

void AimController::Awake() {
  player_.Reset(GetComponent<PlayerController>());
  if (!camAndWeapAnims) camAndWeapAnims.Reset(gameObject()->GetComponentInChildren<CamAndWeapAnims>(true));
}

// The rest position must be read before PlaceHolder first moves the holder, and lastYaw_ starts at
// the current yaw so that the first frame shows no sway.
void AimController::Start() {
  WeaponInventory* inventory = player_ ? player_->inventory() : nullptr;
  if (inventory) holderRest_ = inventory->transform().localPosition();
  if (LookController* look = player_ ? player_->look() : nullptr) lastYaw_ = look->yaw;
}

// The order decides: zooming beats every stance, and sprinting beats prone and crouched.
Vec3 AimController::StanceBob() const {
  MovementController* body = player_ ? player_->movement() : nullptr;
  if (player_ && player_->zoomed) return Vec3(0.2f, 0.2f, 0.2f);
  if (!body) return Vec3::One();
  if (body->sprint) return Vec3(1.5f, 1.5f, 1.5f);
  if (body->prone) return Vec3(0.5f, 0.5f, 0.5f);
  if (body->crouched) return Vec3(0.75f, 0.75f, 0.75f);
  return Vec3::One();
}

void AimController::LateUpdate() {
  float dt = engine::Time::deltaTime();
  if (dt <= 0 || !player_) return;
  LookController* look = player_->look();
  MovementController* body = player_->movement();
  float turned = look ? AngleStep(lastYaw_, look->yaw) : 0;
  if (look) lastYaw_ = look->yaw;
  float strafe = body ? body->inputX : 0;
  float wanted = engine::Mathf::Clamp(-turned * swayAmount - strafe * strafeSway, -1.0f, 1.0f);
  sideSway = engine::Mathf::Lerp(sideSway, wanted, swaySmoothing * dt);
  angleBobAmt = StanceBob();
  PlaceHolder(dt);
}

void AimController::PlaceHolder(float dt) {
  WeaponInventory* inventory = player_->inventory();
  MovementController* body = player_->movement();
  if (!inventory) return;
  Vec3 velocity = body ? body->velocity() : Vec3();
  float speed = body && body->grounded ? std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z) : 0;
  // The phase advances with distance, not time, and is wrapped to one turn. At 2 m/s and 1.6
  // cycles per metre it runs 3.2 cycles a second.
  bobPhase_ = std::fmod(bobPhase_ + speed * bobFrequency * dt * 2 * engine::Mathf::PI, 2 * engine::Mathf::PI);
  float pace = body && body->walkSpeed > 0 ? speed / body->walkSpeed : 0;
  Vec3 bob(std::sin(bobPhase_) * bobWidth * pace, std::fabs(std::cos(bobPhase_)) * bobHeight * pace, 0);
  bob = Vec3::Scale(bob, angleBobAmt);
  climbSmoothed_ = engine::Mathf::MoveTowards(climbSmoothed_, climbOffset, kClimbDropSpeed * dt);
  backstabSmoothed_ =
      Vec3::MoveTowards(backstabSmoothed_, player_->backstab ? backstabOffset : Vec3(), backstabSpeed * dt);
  Vec3 anim = camAndWeapAnims ? camAndWeapAnims->weapPosAnim : Vec3();
  // Built from the rest position every frame, so offsets never pile up.
  inventory->transform().SetLocalPosition(holderRest_ + bob + anim + backstabSmoothed_ +
                                          Vec3(0, climbSmoothed_ * climbDrop, 0));
}

}  // namespace kit
