// Where routine frames live. A routine's frame is the size its code needs and
// the same routines start again and again (a shot's effects, a swing), so a
// finished frame is kept by size and handed to the next routine of that size
// rather than returned to the heap.
#pragma once

#include <cstddef>

namespace engine {

class RoutineFrameStore {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
