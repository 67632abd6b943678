/*
 * Holds each ignored pair as one 64-bit key in a hash set, so that edits by slot and lookups from
 * Bullet's child-pair hook share one form.
 */
#include "engine/physics/CollisionIgnoreTable.h"

#include <algorithm>

#include "engine/physics/BulletTags.h"

namespace engine {

// The smaller slot goes into the high half, so (7, 3) and (3, 7) both give 0x0000000300000007.
std::uint64_t CollisionIgnoreTable::Key(std::uint32_t a, std::uint32_t b) {
  return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

void CollisionIgnoreTable::Set(std::uint32_t a, std::uint32_t b, bool ignore) {
  if (ignore) {
    pairs.insert(Key(a, b));
  } else {
    pairs.erase(Key(a, b));
  }
}

bool CollisionIgnoreTable::Contains(std::uint32_t a, std::uint32_t b) const {
  return !pairs.empty() && pairs.count(Key(a, b)) != 0;
}

void CollisionIgnoreTable::Forget(std::uint32_t slot) {
  // The slot may sit in either half of a key, so the whole set is scanned.
  std::erase_if(pairs, [slot](std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32) == slot || static_cast<std::uint32_t>(key) == slot;
  });
}

bool CollisionIgnoreTable::AllowsShapePair(const btCollisionShape* a, const btCollisionShape* b) {
  const void* table = a->getUserPointer();
  // A slot of -1 must stop here: cast to unsigned it would be looked up as 4294967295.
  if (!table || table != b->getUserPointer() || ShapeSlot(*a) < 0 || ShapeSlot(*b) < 0) return true;
  return !static_cast<const CollisionIgnoreTable*>(table)->Contains(
      static_cast<std::uint32_t>(ShapeSlot(*a)), static_cast<std::uint32_t>(ShapeSlot(*b)));
}

}  // namespace engine
