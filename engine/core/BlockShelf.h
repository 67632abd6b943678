// Freed memory blocks kept by size class, for the next request of that class
// to take instead of going to the heap. Stores whose users make and free the
// same few sizes over and over build on it.
//
// A kept block holds the link to the next kept block of its class in its own
// first bytes, so keeping one never takes memory: a store built on the shelf
// makes no heap traffic of its own, even when play reaches a new peak of
// blocks in use. Every block handed to the shelf must have room for a pointer.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <new>

namespace engine {

template <std::size_t Classes, std::size_t KeptPerClass>
class BlockShelf {
 public:
  // A kept block of class `sizeClass` (1..Classes), or null when none is kept.
  void* Take(std::size_t sizeClass) {
    std::lock_guard<std::mutex> hold(lock_);
    Kept& kept = byClass_[sizeClass - 1];
    Link* block = kept.first;
    if (!block) return nullptr;
    kept.first = block->next;
    --kept.count;
    return block;
  }
  // False when the class already holds `KeptPerClass` blocks: the caller
  // returns this one to the heap.
  bool Keep(std::size_t sizeClass, void* block) noexcept {
    std::lock_guard<std::mutex> hold(lock_);
    Kept& kept = byClass_[sizeClass - 1];
    if (kept.count >= KeptPerClass) return false;
    kept.first = new (block) Link{kept.first};
    ++kept.count;
    return true;
  }

 private:
  struct Link {
    Link* next;
  };
  struct Kept {
    Link* first = nullptr;
    std::size_t count = 0;
  };

  std::mutex lock_;
  std::array<Kept, Classes> byClass_{};
};

}  // namespace engine
