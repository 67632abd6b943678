// Counts this program's heap allocations (it replaces operator new) and
// reports those of a timed loop as "allocs/frame". Include it from exactly
// one source of a benchmark program.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

// g++ 12 sees the replaced operator new inlined into callers and takes the
// matching free() for a mismatch; both sides here are malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::uint64_t allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Counts the allocations of the timed loop that follows it.
class AllocationCount {
 public:
  explicit AllocationCount(benchmark::State& state) : state_(state), start_(allocations) {}
  ~AllocationCount() {
    double perIteration = state_.iterations() ? static_cast<double>(allocations - start_) /
                                                    static_cast<double>(state_.iterations())
                                              : 0.0;
    state_.counters["allocs/frame"] = perIteration;
  }

 private:
  benchmark::State& state_;
  std::uint64_t start_;
};

}  // namespace
