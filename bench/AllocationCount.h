// Counts the heap allocations of a benchmark program: it replaces the
// program's operator new, so include it from exactly one source file, the
// benchmark's own. AllocationCount reports a timed loop's allocations per
// iteration as the counter "allocs/frame".
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

// g++ 12 sees the replaced operator new inlined into callers and takes the
// matching free() for a mismatch; both sides here are malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace benchalloc {
inline std::uint64_t allocations = 0;
}  // namespace benchalloc

void* operator new(std::size_t size) {
  ++benchalloc::allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// Counts the allocations of the timed loop that follows it.
class AllocationCount {
 public:
  explicit AllocationCount(benchmark::State& state) : state_(state), start_(benchalloc::allocations) {}
  ~AllocationCount() {
    double perIteration = state_.iterations() ? static_cast<double>(benchalloc::allocations - start_) /
                                                    static_cast<double>(state_.iterations())
                                              : 0.0;
    state_.counters["allocs/frame"] = perIteration;
  }

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};
