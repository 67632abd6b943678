// The camera and weapon motion that animation clips drive, as four vectors.
// The camera controller and the aim controller add them to the view and the
// weapon; the weapon reads weapAngleAnim.z for its roll. No behaviour.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace kit {

class CamAndWeapAnims : public engine::Component {
  ENGINE_TYPE(CamAndWeapAnims, engine::Component)
 public:
  engine::Vec3 camPosAnim;     // metres, camera space
  engine::Vec3 camAngleAnim;   // degrees
  engine::Vec3 weapPosAnim;    // metres, weapon holder space
  engine::Vec3 weapAngleAnim;  // degrees

  static void Describe(engine::TypeBuilder<CamAndWeapAnims>& t) {
    t.Field("camPosAnim", &CamAndWeapAnims::camPosAnim)
        .Field("camAngleAnim", &CamAndWeapAnims::camAngleAnim)
        .Field("weapPosAnim", &CamAndWeapAnims::weapPosAnim)
        .Field("weapAngleAnim", &CamAndWeapAnims::weapAngleAnim);
  }
};

}  // namespace kit
