// One weapon of the third-person weapon display: the model in the character's
// hand (and a second one, e.g. the off hand of a pair), the model carried on
// the back, and the points the third-person weapon effects start from.
#pragma once

#include "engine/core/RecordCodec.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace kit {

struct MultiDimensionalWeapons {
  engine::Ref<engine::GameObject> weaponObject;
  engine::Ref<engine::GameObject> weaponObject2;
  engine::Ref<engine::GameObject> weaponObjectBack;
  engine::Ref<engine::MeshRenderer> muzzleFlashRenderer;
  engine::Ref<engine::GameObject> muzzleSmokePos;
  engine::Ref<engine::GameObject> shellEjectPos;

  static void Describe(engine::TypeBuilder<MultiDimensionalWeapons>& t) {
    t.Field("weaponObject", &MultiDimensionalWeapons::weaponObject)
        .Field("weaponObject2", &MultiDimensionalWeapons::weaponObject2)
        .Field("weaponObjectBack", &MultiDimensionalWeapons::weaponObjectBack)
        .Field("muzzleFlashRenderer", &MultiDimensionalWeapons::muzzleFlashRenderer)
        .Field("muzzleSmokePos", &MultiDimensionalWeapons::muzzleSmokePos)
        .Field("shellEjectPos", &MultiDimensionalWeapons::shellEjectPos);
  }
};

}  // namespace kit
