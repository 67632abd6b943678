// Keeps its object turned to the main camera: a text in the world, such as a
// bomb's count-down, stays readable from wherever the player looks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

class LookInCamera : public engine::Component {
  ENGINE_TYPE(LookInCamera, engine::Component)
 public:
  engine::Ref<engine::GameObject> cam;  // the main camera's object, taken when enabled

  static void Describe(engine::TypeBuilder<LookInCamera>&) {}

 protected:
  void OnEnable() override;
  void Update() override;
};
