// Freed memory blocks kept by size class, for the next request of that class
// to take instead of going to the heap. Stores whose users make and free the
// same few sizes over and over build on it.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

template <std::size_t Classes, std::size_t KeptPerClass>
class BlockShelf {
 public:
  // A kept block of class `sizeClass` (1..Classes), or null when none is kept.
  void* Take(std::size_t sizeClass) {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<void*>& blocks = byClass_[sizeClass - 1];
    if (blocks.empty()) return nullptr;
    void* block = blocks.back();
    blocks.pop_back();
    return block;
  }
  // False when the class is full (or there is no room to note the block):
  // the caller returns it to the heap.
  bool Keep(std::size_t sizeClass, void* block) noexcept {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<void*>& blocks = byClass_[sizeClass - 1];
    if (blocks.size() >= KeptPerClass) return false;
    try {
      blocks.push_back(block);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

 private:
  std::mutex lock_;
  std::array<std::vector<void*>, Classes> byClass_;
};

}  // namespace engine
