// A short-lived effect (impact puff, splash, explosion, bullet mark): each
// time its object is activated it restarts the particle systems in its tree
// (a burst of `burst` particles each, or continuous play when `burst` is 0)
// and after `lifetime` seconds of game time it goes back to its pool.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class ParticleSystem;
}

namespace kit {

class PooledEffect : public engine::Component {
  ENGINE_TYPE(PooledEffect, engine::Component)
 public:
  float lifetime = 2.0f;  // seconds of game time
  int burst = 10;         // particles per system on activation; 0 plays them instead

  float age() const { return age_; }

  static void Describe(engine::TypeBuilder<PooledEffect>& t) {
    t.Field("lifetime", &PooledEffect::lifetime).Field("burst", &PooledEffect::burst);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<engine::Ref<engine::ParticleSystem>> systems_;  // in this object's own tree
  float age_ = 0;
};

}  // namespace kit
