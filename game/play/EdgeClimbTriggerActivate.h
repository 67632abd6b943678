// Switches on another trigger once anything enters this one (the ledge the
// player may climb comes alive when the player is near); it stays on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Collider.h"

class EdgeClimbTriggerActivate : public engine::Component {
  ENGINE_TYPE(EdgeClimbTriggerActivate, engine::Component)
 public:
  engine::Ref<engine::Collider> triggerToActivate;

  static void Describe(engine::TypeBuilder<EdgeClimbTriggerActivate>& t) {
    t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
  }

 protected:
  void OnTriggerEnter(engine::Collider&) override {
    if (triggerToActivate) triggerToActivate->SetEnabled(true);
  }
};
