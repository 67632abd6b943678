// The weapon holder's motion: walking bob, side sway from turning and
// strafing, the drop while climbing, the raise into a back-stab pose while
// the player controller sees an NPC's back within reach, and the share of the animation-driven
// angles (`CamAndWeapAnims`) each stance shows. It also carries the weapon's
// reloading flag, which the weapon sets and other kit parts read.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/camera/CamAndWeapAnims.h"

namespace kit {

class PlayerController;

class AimController : public engine::Component {
  ENGINE_TYPE(AimController, engine::Component)
 public:
  engine::Ref<CamAndWeapAnims> camAndWeapAnims;   // found under the player when not set
  float swayAmount = 0.02f;                       // sway per degree turned this frame
  float strafeSway = 0.3f;                        // sway at full strafe
  float swaySmoothing = 8;                        // 1/s toward the wanted sway
  float bobFrequency = 1.6f;                      // bob cycles per metre walked
  float bobHeight = 0.015f, bobWidth = 0.01f;     // m at walking pace
  float climbDrop = 0.25f;                        // m the holder drops per unit of climb offset
  engine::Vec3 backstabOffset{-0.05f, 0.02f, 0};  // m the holder moves to ready a back-stab
  float backstabSpeed = 0.5f;                     // m/s it moves there and back

  bool reloading = false;                          // set and cleared by the weapon
  float climbOffset = 0;                           // set by the weapon while the gun is lowered for climbing
  float sideSway = 0;                              // -1..1, right positive
  engine::Vec3 angleBobAmt = engine::Vec3::One();  // share of the animation angles shown now

  static void Describe(engine::TypeBuilder<AimController>& t) {
    t.Field("camAndWeapAnims", &AimController::camAndWeapAnims)
        .Field("swayAmount", &AimController::swayAmount)
        .Field("strafeSway", &AimController::strafeSway)
        .Field("swaySmoothing", &AimController::swaySmoothing)
        .Field("bobFrequency", &AimController::bobFrequency)
        .Field("bobHeight", &AimController::bobHeight)
        .Field("bobWidth", &AimController::bobWidth)
        .Field("climbDrop", &AimController::climbDrop)
        .Field("backstabOffset", &AimController::backstabOffset)
        .Field("backstabSpeed", &AimController::backstabSpeed);
  }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vec3 StanceBob() const;
  void PlaceHolder(float dt);

  engine::Ref<PlayerController> player_;
  engine::Vec3 holderRest_;
  float lastYaw_ = 0;
  float bobPhase_ = 0;
  float climbSmoothed_ = 0;
  engine::Vec3 backstabSmoothed_;
};

}  // namespace kit
