// Keeps ready copies of the things that come and go many times a second:
// shells, tracers, impact effects, arrows, grenades. Each entry's copies are
// built when the pool starts (`prewarm` of them), parked inactive under the
// pool's object, and handed out by registry index (the entry's position in
// `entries`). Once warm, spawning and returning build no object and the
// pool's own books allocate nothing; an entry that runs dry grows by one
// copy, or, once it holds `maxInstances`, takes back its oldest copy in use.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RecordCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kit {

struct PoolEntry {
  std::shared_ptr<const engine::Template> prefab;
  int prewarm = 4;       // copies built at start
  int maxInstances = 0;  // 0: grows as needed (up to ObjectPool::kMaxCopies)

  static void Describe(engine::TypeBuilder<PoolEntry>& t) {
    t.Field("prefab", &PoolEntry::prefab)
        .Field("prewarm", &PoolEntry::prewarm)
        .Field("maxInstances", &PoolEntry::maxInstances);
  }
};

class ObjectPool : public engine::Component {
  ENGINE_TYPE(ObjectPool, engine::Component)
 public:
  // More copies of one thing than any scene can use: content asking for more is held to this.
  static constexpr int kMaxCopies = 1000;

  std::vector<PoolEntry> entries;

  // An active copy of entry `index` at the given world pose, at the scene's
  // root; null (with a log line) for an index outside `entries`.
  engine::GameObject* Spawn(int index, engine::Vec3 position, engine::Quat rotation);
  // Parks a copy this pool handed out; false when it is not one of ours.
  bool Return(engine::GameObject* object);
  // Returns `object` to whichever live pool owns it; anything else is destroyed.
  static void Release(engine::GameObject* object);

  // Copies of entry `index` in existence, and those parked ready for use.
  int InstanceCount(int index) const;
  int FreeCount(int index) const;

  static void Describe(engine::TypeBuilder<ObjectPool>& t) { t.Field("entries", &ObjectPool::entries); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Instance {
    engine::Ref<engine::GameObject> object;
    long long spawnedAt = -1;  // spawn serial; -1 while parked
  };
  struct Slot {
    std::vector<Instance> instances;
  };

  bool ValidIndex(int index) const { return index >= 0 && index < static_cast<int>(slots_.size()); }
  engine::GameObject* Build(int index);
  Instance* Take(int index);
  void Park(Instance& instance);

  std::vector<Slot> slots_;
  long long spawnSerial_ = 0;
};

}  // namespace kit
