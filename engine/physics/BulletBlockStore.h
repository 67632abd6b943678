// Where the physics library's memory comes from. Pooled shells, tracers and
// soldiers' bodies enter and leave the physics world many times a second, and
// each entry makes broadphase nodes, shape trees and contact records of the
// same few sizes; a freed block is kept by size and handed to the next request
// of that size instead of going back to the heap, so play settles at no heap
// traffic once every size has been seen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class BulletBlockStore {
 public:
  // Every block of the physics library goes through the store from before
  // main on, so that no block made by another allocator is handed back here.
  // Calling this links the store into a program; it is already in place.
  static void Install();
  static void* Allocate(std::size_t size);
  static void Free(void* block) noexcept;
  // Blocks taken from the heap so far; a kept block handed out again is not one.
  static std::uint64_t HeapBlocks();
  // False in the address-checked build, where every block goes back to the heap.
  static bool KeepsBlocks();
};

}  // namespace engine
