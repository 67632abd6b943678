// Counts this program's heap allocations through a replaced operator new, and
// reports those of a timed loop per iteration; the physics library's own
// blocks, which bypass operator new, are counted apart as the heap blocks its
// block store takes. Include it in one source of a benchmark program only: the
// replacement may be defined once per program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/physics/BulletBlockStore.h"

// g++ 12 sees the replaced operator new inlined into callers and takes the
// matching free() for a mismatch; both sides here are malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::uint64_t allocations = 0;
}  // namespace bench

void* operator new(std::size_t size) {
  ++bench::allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

// Counts the allocations of the timed loop that follows it.
class AllocationCount {
 public:
  explicit AllocationCount(benchmark::State& state)
      : state_(state), start_(allocations), bulletStart_(engine::BulletBlockStore::HeapBlocks()) {}
  ~AllocationCount() {
    state_.counters["allocs/frame"] = PerIteration(allocations - start_ - excluded_);
    state_.counters["bullet allocs/frame"] =
        PerIteration(engine::BulletBlockStore::HeapBlocks() - bulletStart_);
  }
  // Allocations from Pause to Resume (the benchmark's own bookkeeping) are not counted.
  void Pause() { pausedAt_ = allocations; }
  void Resume() { excluded_ += allocations - pausedAt_; }

 private:
  double PerIteration(std::uint64_t count) const {
    return state_.iterations() ? static_cast<double>(count) / static_cast<double>(state_.iterations()) : 0.0;
  }

  benchmark::State& state_;
  std::uint64_t start_, bulletStart_;
  std::uint64_t pausedAt_ = 0, excluded_ = 0;
};

}  // namespace bench
