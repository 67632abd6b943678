// Marks an NPC of a survival wave. The NPC template binds its death event to
// `WaveMember.Died`, so the wave manager counts it as fallen even though the
// body stays in the level; an NPC whose object is destroyed or deactivated
// counts as fallen too.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace kit {

class WaveMember : public engine::Component {
  ENGINE_TYPE(WaveMember, engine::Component)
 public:
  void Died() { dead_ = true; }
  bool dead() const { return dead_; }

  static void Describe(engine::TypeBuilder<WaveMember>& t) { t.Method("Died", &WaveMember::Died); }

 private:
  bool dead_ = false;
};

}  // namespace kit
