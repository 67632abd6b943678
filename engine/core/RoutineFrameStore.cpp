#include "engine/core/RoutineFrameStore.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;    // frames are kept in classes of this many bytes
constexpr std::size_t kClasses = 32;  // frames up to 2 KB are kept; larger ones go to the heap
constexpr std::size_t kKeptPerClass = 256;

struct FreeFrames {
  std::mutex lock;
  std::array<std::vector<void*>, kClasses> byClass;
};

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
  FreeFrames& frames = Frames();
  {
    std::lock_guard<std::mutex> hold(frames.lock);
    std::vector<void*>& kept = frames.byClass[c - 1];
    if (!kept.empty()) {
      void* frame = kept.back();
      kept.pop_back();
      return frame;
    }
  }
  return ::operator new(c* kGrain);
}

void RoutineFrameStore::Free(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c != 0) {
    FreeFrames& frames = Frames();
    std::lock_guard<std::mutex> hold(frames.lock);
    std::vector<void*>& kept = frames.byClass[c - 1];
    if (kept.size() < kKeptPerClass) {
      try {
        kept.push_back(frame);
        return;
      } catch (const std::bad_alloc&) {
        // No room to keep it: it goes back to the heap below.
      }
    }
  }
  ::operator delete(frame);
}

}  // namespace engine
