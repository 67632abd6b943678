#include "engine/physics/BulletBlockStore.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

#include "engine/core/BlockShelf.h"

namespace engine {

namespace {

// Each block starts with a header naming its size class (0: not kept), padded
// so that what follows keeps the heap's own alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 256;  // blocks up to 4 KB are kept; larger ones go back to the heap
constexpr std::size_t kKeptPerClass = 4096;

// The address checker must see every block freed, or a use of a freed physics
// object would read a kept block without a report.
#if defined(__SANITIZE_ADDRESS__)
#define STRIKELINE_ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STRIKELINE_ADDRESS_CHECKED 1
#endif
#endif
#ifdef STRIKELINE_ADDRESS_CHECKED
constexpr bool kKeep = false;
#else
constexpr bool kKeep = true;
#endif

struct KeptBlocks {
  BlockShelf<kClasses, kKeptPerClass> shelf;
  std::atomic<std::uint64_t> heapBlocks{0};
};

// Never destroyed: physics objects held by statics may be freed while the
// program's statics are torn down.
KeptBlocks& Kept() {
  static KeptBlocks* kept = new KeptBlocks;
  return *kept;
}

std::size_t ClassOf(std::size_t size) {
  const std::size_t c = (size + kGrain - 1) / kGrain;
  return kKeep && c <= kClasses ? c : 0;
}

void* FromHeap(std::size_t bytes, std::size_t sizeClass) {
  void* raw = std::malloc(kHeader + bytes);
  if (!raw) return nullptr;
  ++Kept().heapBlocks;
  *static_cast<std::size_t*>(raw) = sizeClass;
  return static_cast<char*>(raw) + kHeader;
}

void* BulletAllocate(size_t size) { return BulletBlockStore::Allocate(size); }
void BulletFree(void* block) { BulletBlockStore::Free(block); }

[[maybe_unused]] const bool installedBeforeMain = (btAlignedAllocSetCustom(BulletAllocate, BulletFree), true);

}  // namespace

void BulletBlockStore::Install() { btAlignedAllocSetCustom(BulletAllocate, BulletFree); }

void* BulletBlockStore::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0) return FromHeap(size, 0);
  if (void* block = Kept().shelf.Take(c)) return block;
  return FromHeap(c * kGrain, c);
}

void BulletBlockStore::Free(void* block) noexcept {
  if (!block) return;
  void* raw = static_cast<char*>(block) - kHeader;
  const std::size_t c = *static_cast<std::size_t*>(raw);
  if (c != 0 && Kept().shelf.Keep(c, block)) return;
  std::free(raw);
}

std::uint64_t BulletBlockStore::HeapBlocks() { return Kept().heapBlocks.load(); }

bool BulletBlockStore::KeepsBlocks() { return kKeep; }

}  // namespace engine
