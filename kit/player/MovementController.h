// The player's body: an upright capsule (the CapsuleCollider on this object,
// whose origin is at the feet) moved through the physics world every fixed
// step from the move input: walking, sprinting, crouching, lying prone,
// jumping, falling with fall damage, swimming and climbing.
//
// The flags below are what the weapon reads; each is recomputed every fixed
// step from input and physics. Stances: Crouch and Prone toggle; standing up
// needs head room; Jump from a crouch or prone stands up instead.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/combat/PhysicsLayers.h"
#include "kit/player/CapsuleMover.h"

namespace kit {

class InputMapper;
class PlayerController;
class WeaponSlot;

class MovementController : public engine::Component {
  ENGINE_TYPE(MovementController, engine::Component)
 public:
  // --- Designer settings (speeds in m/s, heights in m above the feet) -------
  float walkSpeed = 4.5f, sprintSpeed = 7.5f, crouchSpeed = 2.2f, proneSpeed = 1.0f;
  float swimSpeed = 3.0f, climbSpeed = 3.0f;
  float acceleration = 40;  // m/s² toward the wanted speed on the ground
  float airControl = 0.3f;  // share of it in the air
  float jumpSpeed = 5.0f;
  float gravityMultiplier = 1;
  float slopeLimit = 45, stepOffset = 0.4f, skinWidth = 0.02f;
  float standingHeight = 1.8f, crouchingHeight = 1.2f, proneHeight = 0.8f;  // capsule heights
  float standingCamHeight = 1.6f, crouchingCamHeight = 1.0f, proneCamHeight = 0.45f;
  float camHeightSpeed = 3.0f;       // m/s the eye moves between stances
  float fallDamageThreshold = 4.5f;  // m of fall taken without harm
  float fallDamageMultiplier = 12;   // hit points per metre beyond it
  float holdBreathTime = 15;         // s under water before drowning starts
  float drownDamage = 10;            // hit points per second after that
  float maxGrabMass = 20, grabDistance = 2.5f, carryDistance = 1.5f;
  bool forwardSprintOnly = true;  // sprint only while moving forward
  bool sprintReload = false;      // reloading may go on while sprinting
  float playerHeightMod = 0;      // a taller body reaches further with melee
  int collisionMask =
      static_cast<int>(layers::kPlayerRayMask);  // all but ignore-raycast and the player's own layer

  // --- State, recomputed every fixed step ---------------------------------
  float inputX = 0, inputY = 0;  // the move axes (horizontal, vertical)
  bool moving = false;           // moving under the player's own input
  bool sprint = false;           // sprinting
  bool cancelSprint = false;     // fire or zoom broke the sprint; cleared when sprint is let go
  bool crouched = false, prone = false;
  bool risingFromProne = false;  // getting up from prone until the eye is back at standing height
  bool grounded = false;
  bool jumping = false;          // in the air after a jump
  float fallingDistance = 0;     // metres fallen from the highest point of this fall
  float camMidHeight = 1.6f;     // the eye's height above the feet now
  bool inWater = false;          // the body is in a volume tagged "Water"
  bool holdingBreath = false;    // the eye is under water
  bool lowerGunForSwim = false;  // swimming without ground under the feet
  bool climbing = false;         // moving on a ladder (a trigger tagged "Ladder")
  bool lowerGunForClimb = false;
  // The weapon is put away: set while the body cannot use it (climbing a ladder,
  // swimming, carrying something) and cleared when it can again; a weapon that
  // cannot be used sets it too, and a new selection clears it.
  bool hideWeapon = false;
  bool holdingObject = false;  // carrying a light physics object (the Use input)

  engine::Vec3 velocity() const { return velocity_; }
  float breathLeft() const { return breathLeft_; }
  engine::CapsuleCollider* capsule() const { return capsule_.Get(); }
  // Stops the body dead (teleports, respawns).
  void Teleport(engine::Vec3 feet);

  static void Describe(engine::TypeBuilder<MovementController>& t);

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  struct Latched {
    bool jump = false, crouch = false, prone = false, use = false, reload = false;
  };

  void LatchInput();
  void UpdateStance();
  bool SetHeight(float height);
  void UpdateVolumes();
  void UpdateSprint();
  engine::Vec3 WantedVelocity(float dt);
  void Step(float dt);
  void Land();
  void UpdateBreath(float dt);
  void UpdateCarry(float dt);
  void GrabOrDrop();
  void Hurt(float amount);
  WeaponSlot* CurrentWeapon() const;
  CapsuleSettings Settings() const;
  engine::Vec3 EyePosition() const;
  // What the weapon reads of the body: the hide flag, the climbing drop of the
  // gun and the moment the sprint pose changes.
  void PublishWeaponState(bool wasSprinting);

  engine::Ref<engine::CapsuleCollider> capsule_;
  engine::Ref<InputMapper> input_;
  engine::Ref<PlayerController> player_;
  engine::Ref<engine::Rigidbody> carried_;
  engine::Vec3 velocity_;
  Latched latched_;
  long long latchedFrame_ = -1;
  float peakHeight_ = 0;
  engine::Vec3 lastFeet_;                    // where the last step left the feet
  std::vector<engine::Collider*> overlaps_;  // kept between checks, so they allocate nothing
  float breathLeft_ = 15;
  bool onLadder_ = false;
  bool bodyHidWeapon_ = false;  // the body's reason to hide the weapon, last step
};

}  // namespace kit
