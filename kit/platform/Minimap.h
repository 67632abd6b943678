// The minimap: centred on the transform it follows (the level gives it the
// player's), turning with it when `rotateWithTarget` is set. Its own object
// (the map camera) hovers `height` above the target looking down. A HUD asks
// it for the markers to draw, in map coordinates.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "kit/platform/MinimapMarker.h"

namespace kit {

class Minimap : public engine::Component {
  ENGINE_TYPE(Minimap, engine::Component)
 public:
  // One marker as the HUD draws it: x to the map's right, y to its top, both
  // -1 to 1 across the map's range. The pointer is good for the current frame.
  struct MarkerView {
    const MinimapMarker* marker = nullptr;
    float x = 0, y = 0;
    bool onEdge = false;  // held on the rim: the marked thing is out of range
  };

  engine::Ref<engine::GameObject> target;
  float range = 50.0f;   // metres from the centre to the map's edge
  float height = 50.0f;  // metres above the target of the map camera
  bool rotateWithTarget = true;

  void SetTarget(engine::GameObject* follow) { target.Reset(follow); }
  // Fills `out` (cleared first) with the live markers in range, and those held on the rim.
  void Markers(std::vector<MarkerView>& out) const;

  static void Describe(engine::TypeBuilder<Minimap>& t) {
    t.Field("target", &Minimap::target)
        .Field("range", &Minimap::range)
        .Field("height", &Minimap::height)
        .Field("rotateWithTarget", &Minimap::rotateWithTarget)
        .Method("SetTarget", &Minimap::SetTarget);
  }

 protected:
  void LateUpdate() override;

 private:
  engine::Vec3 Center() const;
  float Heading() const;  // degrees about Y the map turns with
};

}  // namespace kit
