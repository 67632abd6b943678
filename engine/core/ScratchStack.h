// Reusable working lists for code that runs many times a frame and may call
// itself again before it is done (activation hooks that activate other
// objects, routines that start routines). Each nesting depth borrows its own
// list, which keeps its capacity from one use to the next, so once every
// depth has been reached at its largest size, borrowing allocates nothing.
//
//   ScratchStack<int>::Lease lease;
//   std::vector<int>& list = lease.list();  // empty; handed back cleared
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <typename T>
class ScratchStack {
 public:
  class Lease {
   public:
    Lease() : list_(Borrow()) {}
    ~Lease() {
      list_.clear();
      --Depth();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    std::vector<T>& list() { return list_; }

   private:
    std::vector<T>& list_;
  };

 private:
  // The lists live behind pointers, so a deeper borrow that grows the stack
  // leaves the lists lent further out where they are.
  static std::vector<std::unique_ptr<std::vector<T>>>& Lists() {
    thread_local std::vector<std::unique_ptr<std::vector<T>>> lists;
    return lists;
  }
  static std::size_t& Depth() {
    thread_local std::size_t depth = 0;
    return depth;
  }
  static std::vector<T>& Borrow() {
    auto& lists = Lists();
    std::size_t& depth = Depth();
    if (depth == lists.size()) lists.push_back(std::make_unique<std::vector<T>>());
    return *lists[depth++];
  }
};

}  // namespace engine
