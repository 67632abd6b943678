/*
 * Grows the vector to its capacity, then hands back old slots with their former values still in
 * them.
 */
#include "engine/audio/PlaybackLog.h"

namespace engine {

PlaybackRecord& PlaybackLog::Append() {
  if (records_.size() < capacity_) return records_.emplace_back();
  PlaybackRecord& slot = records_[oldest_];
  oldest_ = (oldest_ + 1) % records_.size();
  return slot;
}

void PlaybackLog::clear() {
  records_.clear();
  oldest_ = 0;
}

}  // namespace engine
