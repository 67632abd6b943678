// The visible streak of a bullet: it flies from where the impact effects put
// it along its forward axis at `speed` and goes back to its pool when it meets
// a collider on `hitMask` (triggers aside) or has flown `maxDistance`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/LayerMask.h"

namespace kit {

class BulletTracer : public engine::Component {
  ENGINE_TYPE(BulletTracer, engine::Component)
 public:
  float speed = 250.0f;        // m/s
  float maxDistance = 200.0f;  // metres
  engine::LayerMask hitMask = engine::kDefaultRaycastLayers;

  float travelled() const { return travelled_; }

  static void Describe(engine::TypeBuilder<BulletTracer>& t) {
    t.Field("speed", &BulletTracer::speed)
        .Field("maxDistance", &BulletTracer::maxDistance)
        .Field("hitMask", &BulletTracer::hitMask);
  }

 protected:
  void OnEnable() override { travelled_ = 0; }
  void Update() override;

 private:
  float travelled_ = 0;
};

}  // namespace kit
