// The AudioSystem's playback log: the last `capacity` records, oldest first.
// Room for all of them is made at once and, once full, a new record overwrites
// the oldest in place, so a game that plays sounds every frame keeps logging
// without allocating (a record's clip name reuses the text of the one it replaces).
#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

#include "engine/audio/PlaybackRecord.h"

namespace engine {

class PlaybackLog {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = PlaybackRecord;
    using difference_type = std::ptrdiff_t;
    using pointer = const PlaybackRecord*;
    using reference = const PlaybackRecord&;

    const_iterator(const PlaybackLog* log, std::size_t index) : log_(log), index_(index) {}
    reference operator*() const { return (*log_)[index_]; }
    pointer operator->() const { return &(*log_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++index_;
      return was;
    }
    bool operator==(const const_iterator& o) const { return index_ == o.index_ && log_ == o.log_; }

   private:
    const PlaybackLog* log_;
    std::size_t index_;
  };

  explicit PlaybackLog(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {
    records_.reserve(capacity_);
  }

  // The slot for a new record, to be filled in by the caller: a fresh one
  // while the log grows, else the oldest record's.
  PlaybackRecord& Append();

  std::size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  const PlaybackRecord& operator[](std::size_t i) const { return records_[(oldest_ + i) % records_.size()]; }
  const PlaybackRecord& front() const { return (*this)[0]; }
  const PlaybackRecord& back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  void clear();

 private:
  std::size_t capacity_;
  std::vector<PlaybackRecord> records_;
  std::size_t oldest_ = 0;  // where the oldest record is, once the log is full
};

}  // namespace engine
