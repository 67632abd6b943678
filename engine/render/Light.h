// A point, spot or directional light at its object's transform; spot and
// directional lights shine along the object's forward axis. Disabling the component switches it off. (The
// kind is `lightType` because "type" names the component in content files.)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/LightType.h"

namespace engine {

class Light : public Component {
  ENGINE_TYPE(Light, Component)
 public:
  LightType lightType = LightType::Point;
  Color color;              // opaque white
  float intensity = 1.0f;   // multiplier on color, >= 0
  float range = 10.0f;      // metres the light reaches, >= 0
  float spotAngle = 30.0f;  // full cone angle in degrees, spot lights only

  static void Describe(TypeBuilder<Light>& t) {
    t.Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle);
  }
};

}  // namespace engine
