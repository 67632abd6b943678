// Puts its object on the minimap while the component is enabled (enemies,
// the hostage, mines: the level logic enables and disables them). The
// minimap reads the live markers through Live().
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace kit {

class MinimapMarker : public engine::Component {
  ENGINE_TYPE(MinimapMarker, engine::Component)
 public:
  std::string icon = "enemy";  // which sprite the HUD draws, e.g. "enemy", "hostage", "mine", "target"
  engine::Color color{1, 0, 0, 1};
  bool clampToEdge = false;  // out of range it stays on the rim instead of vanishing

  // Every enabled marker on an active object, in the order they were enabled.
  static const std::vector<MinimapMarker*>& Live();

  static void Describe(engine::TypeBuilder<MinimapMarker>& t) {
    t.Field("icon", &MinimapMarker::icon)
        .Field("color", &MinimapMarker::color)
        .Field("clampToEdge", &MinimapMarker::clampToEdge);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace kit
