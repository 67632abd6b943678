// The hostage of a hostage mission. A player touching its trigger without the
// key is told `msg` for 5 seconds; with the key (see Key) the hostage is
// freed: its animator gets "Free", its object goes away and the level
// completes 3 seconds later. Only colliders tagged "Player" count.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Animator.h"

class Hostage : public engine::Component {
  ENGINE_TYPE(Hostage, engine::Component)
 public:
  static constexpr float kMessageSeconds = 5;
  static constexpr float kCompletionWait = 3;

  bool haveKey = false;
  engine::Ref<engine::Animator> hostageAnim;
  engine::Ref<engine::Animator> doorAnim;  // not used
  std::string msg = "Please find key to release me.";

  void FoundKey() { haveKey = true; }

  static void Describe(engine::TypeBuilder<Hostage>& t) {
    t.Field("hostageAnim", &Hostage::hostageAnim)
        .Field("doorAnim", &Hostage::doorAnim)
        .Field("msg", &Hostage::msg)
        .Method("FoundKey", &Hostage::FoundKey);
  }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
