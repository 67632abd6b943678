// A bomb site (see templates/play/missions/BombSite.json): the player plants
// a bomb by standing in its trigger zone, on the trigger-zone layer 2, for 6
// seconds without a break. `canvas` shows the progress as `fillImg`'s fill;
// stepping out loses it. Once planted, `bomb` appears and the site reports
// itself to the enemy manager as a destroyed explosive. Only colliders
// tagged "Player" count.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"

class PlantBomb : public engine::Component {
  ENGINE_TYPE(PlantBomb, engine::Component)
 public:
  static constexpr float kPlantSeconds = 6;

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Image> fillImg;
  engine::Ref<engine::GameObject> bomb;
  bool isPlanted = false;

  static void Describe(engine::TypeBuilder<PlantBomb>& t) {
    t.Field("canvas", &PlantBomb::canvas)
        .Field("fillImg", &PlantBomb::fillImg)
        .Field("bomb", &PlantBomb::bomb);
  }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool Counts(const engine::Collider& other) const;
  void ShowCanvas(bool shown);
};
