// The key of a hostage mission: hidden until the last enemy dies (the
// EnemyManager's `key`), taken by the player touching its trigger, after
// which `hostage` (the scene's hostage when unset) can be freed. Only
// colliders tagged "Player" count.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/play/Hostage.h"

class Key : public engine::Component {
  ENGINE_TYPE(Key, engine::Component)
 public:
  engine::Ref<Hostage> hostage;

  static void Describe(engine::TypeBuilder<Key>& t) { t.Field("hostage", &Key::hostage); }

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
