// The one live instance of a component type that the rest of the game reaches
// without a reference of its own (a service that outlives scene loads, a
// scene's registry). It is held by handle, so it reads as none once its
// object is destroyed. Each user says, when it claims the place, what becomes
// of a second copy:
//
//   void EnergyBar::Awake() {
//     if (!SingleInstance<EnergyBar>::Claim(*this, InstanceRule::FirstStaysLaterDestroyed)) return;
//     ...
//   }
//   void EnergyBar::OnDestroy() { SingleInstance<EnergyBar>::Release(*this); }
//
// `Key` names the place (the component's own type, or an interface several
// types may fill); `Stored` is what it holds.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

enum class InstanceRule {
  FirstStaysLaterDestroyed,  // kept across scene loads; a later copy destroys its own object
  FirstStays,                // kept across scene loads; a later copy stays, but is not the instance
  LatestTakesOver,           // the newest claim wins; the place empties with its scene
};

template <typename Key, typename Stored = Key>
class SingleInstance {
 public:
  static Stored* Get() { return Slot().Get(); }
  static bool Is(const Stored& self) { return Slot().Get() == &self; }

  // From the claimant's Awake: true when `self` holds the place afterwards.
  static bool Claim(Stored& self, InstanceRule rule) {
    if (rule != InstanceRule::LatestTakesOver && Slot() && !Is(self)) {
      if (rule == InstanceRule::FirstStaysLaterDestroyed) GameObject::Destroy(self.gameObject());
      return false;
    }
    Slot().Reset(&self);
    if (rule != InstanceRule::LatestTakesOver) GameObject::DontDestroyOnLoad(self.gameObject());
    return true;
  }
  // From OnDestroy: empties the place when `self` held it.
  static void Release(const Stored& self) {
    if (Is(self)) Slot().Reset();
  }

 private:
  static Ref<Stored>& Slot() {
    static Ref<Stored> slot;
    return slot;
  }
};

}  // namespace engine
