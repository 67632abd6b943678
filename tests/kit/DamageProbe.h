// A Damageable stand-in that remembers every hit it takes, shared by the kit's
// tests and the NPC benchmark.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "kit/combat/Damageable.h"

namespace kittest {

class DamageProbe : public engine::Component, public kit::Damageable {
  ENGINE_TYPE(DamageProbe, engine::Component)
 public:
  std::vector<kit::DamageInfo> hits;

  void ApplyDamage(const kit::DamageInfo& info) override { hits.push_back(info); }
  float Total() const {
    float sum = 0;
    for (const auto& h : hits) sum += h.amount;
    return sum;
  }

  static void Describe(engine::TypeBuilder<DamageProbe>&) {}
};

}  // namespace kittest
