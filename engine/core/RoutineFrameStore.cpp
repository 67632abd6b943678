#include "engine/core/RoutineFrameStore.h"

#include <new>

#include "engine/core/BlockShelf.h"

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;    // frames are kept in classes of this many bytes
constexpr std::size_t kClasses = 32;  // frames up to 2 KB are kept; larger ones go to the heap
constexpr std::size_t kKeptPerClass = 256;

using FreeFrames = BlockShelf<kClasses, kKeptPerClass>;

// Never destroyed: routines may still end while the program's statics are torn down.
FreeFrames& Frames() {
  static FreeFrames* frames = new FreeFrames;
  return *frames;
}

// 0 for frames too large to keep.
std::size_t ClassOf(std::size_t size) {
  const std::size_t c = (size + kGrain - 1) / kGrain;
  return c <= kClasses ? c : 0;
}

}  // namespace

void* RoutineFrameStore::Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c == 0) return ::operator new(size);
  if (void* frame = Frames().Take(c)) return frame;
  return ::operator new(c* kGrain);
}

void RoutineFrameStore::Free(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c != 0 && Frames().Keep(c, frame)) return;
  ::operator delete(frame);
}

}  // namespace engine
