/*
 * Each entry has a slot listing its copies, where spawnedAt tells a parked copy (-1) from one in
 * use (a rising serial). Spawn gets a copy from Take, places it, stamps it and activates it;
 * Return and Release bring it back through Park. Awake has to run before the first Spawn, because
 * indexes are checked against the slots it creates. Enabled pools share one list, which is how
 * Release finds an owner.
 */
#include "kit/effects/ObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kit {

namespace {
// The live pools, so that a copy can go home without knowing its pool.
std::vector<ObjectPool*>& LivePools() {
  static std::vector<ObjectPool*> pools;
  return pools;
}
}  // namespace

void ObjectPool::Awake() {
  slots_.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].prefab) {
      engine::Log::Warning(gameObject()->Path() + ": ObjectPool entry " + std::to_string(i) +
                           " has no prefab");
      continue;
    }
    PoolEntry& entry = entries[i];
    if (entry.prewarm > kMaxCopies || entry.maxInstances > kMaxCopies) {
      engine::Log::Warning(gameObject()->Path() + ": ObjectPool entry " + std::to_string(i) +
                           " asks for more than " + std::to_string(kMaxCopies) + " copies; held to that");
      entry.prewarm = std::min(entry.prewarm, kMaxCopies);
      entry.maxInstances = std::min(entry.maxInstances, kMaxCopies);
    }
    int count = std::max(entry.prewarm, 0);
    // A prewarm of 10 with maxInstances 4 builds 4; a maxInstances of 0 sets no limit here, and a
    // negative prewarm builds none.
    if (entry.maxInstances > 0) count = std::min(count, entry.maxInstances);
    slots_[i].instances.reserve(std::max(count, entry.maxInstances));
    for (int n = 0; n < count; ++n) Build(static_cast<int>(i));
  }
}

void ObjectPool::OnEnable() { LivePools().push_back(this); }

// Once off the list, this pool is not asked by Release, which then destroys its copies instead of
// parking them.
void ObjectPool::OnDisable() {
  auto& pools = LivePools();
  pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
}

engine::GameObject* ObjectPool::Build(int index) {
  engine::GameObject* copy = entries[index].prefab->Instantiate(gameObject());
  if (!copy) return nullptr;
  copy->SetActive(false);
  slots_[index].instances.push_back({copy, -1});
  return copy;
}

// The result points into the slot's vector, so it holds only until that vector next grows or is
// purged.
ObjectPool::Instance* ObjectPool::Take(int index) {
  auto& instances = slots_[index].instances;
  // Copies destroyed by someone else (e.g. with the object an arrow stuck in) are forgotten.
  std::erase_if(instances, [](const Instance& i) { return !i.object; });
  for (Instance& i : instances)
    if (i.spawnedAt < 0) return &i;
  int cap = entries[index].maxInstances > 0 ? entries[index].maxInstances : kMaxCopies;
  if (static_cast<int>(instances.size()) < cap) return Build(index) ? &instances.back() : nullptr;
  // No copy is parked and the cap is reached, so the lowest serial goes: of 7, 3 and 9, the copy
  // with 3.
  auto oldest =
      std::min_element(instances.begin(), instances.end(),
                       [](const Instance& a, const Instance& b) { return a.spawnedAt < b.spawnedAt; });
  // Parking switches the copy off first, so that Spawn's activation is a real change and per-use
  // state such as a tracer's distance starts afresh.
  Park(*oldest);
  return &*oldest;
}

engine::GameObject* ObjectPool::Spawn(int index, engine::Vec3 position, engine::Quat rotation) {
  if (!ValidIndex(index) || !entries[index].prefab) {
    engine::Log::Error(gameObject()->Path() + ": ObjectPool has no entry " + std::to_string(index));
    return nullptr;
  }
  Instance* instance = Take(index);
  if (!instance) return nullptr;
  engine::GameObject* object = instance->object.Get();
  object->SetParent(nullptr);
  object->transform().SetPositionAndRotation(position, rotation);
  // Stamped before activation, so anything that activation sets off already finds this copy in
  // use.
  instance->spawnedAt = spawnSerial_++;
  object->SetActive(true);
  return object;
}

void ObjectPool::Park(Instance& instance) {
  engine::GameObject* object = instance.object.Get();
  instance.spawnedAt = -1;
  if (!object) return;
  object->SetActive(false);
  object->SetParent(gameObject());
}

bool ObjectPool::Return(engine::GameObject* object) {
  for (Slot& slot : slots_)
    for (Instance& i : slot.instances)
      if (i.object == object) {
        // Returning a parked copy again changes nothing but still reports true, which keeps
        // Release from destroying it.
        if (i.spawnedAt >= 0) Park(i);
        return true;
      }
  return false;
}

void ObjectPool::Release(engine::GameObject* object) {
  if (!object) return;
  for (ObjectPool* pool : LivePools())
    if (pool->Return(object)) return;
  // No live pool knows the object, so it is destroyed.
  engine::GameObject::Destroy(object);
}

int ObjectPool::InstanceCount(int index) const {
  if (!ValidIndex(index)) return 0;
  const auto& instances = slots_[index].instances;
  // Copies destroyed elsewhere stay listed until the next Take, so live references are counted
  // rather than the list's size.
  return static_cast<int>(
      std::count_if(instances.begin(), instances.end(), [](const Instance& i) { return bool(i.object); }));
}

int ObjectPool::FreeCount(int index) const {
  if (!ValidIndex(index)) return 0;
  const auto& instances = slots_[index].instances;
  return static_cast<int>(std::count_if(instances.begin(), instances.end(),
                                        [](const Instance& i) { return i.object && i.spawnedAt < 0; }));
}

}  // namespace kit
