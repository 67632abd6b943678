// Names a source inside an AudioSystem. Ids are never reused, so a stale id
// held after DestroySource simply finds nothing. 0 never names a source.
#pragma once

#include <cstdint>

namespace engine {

using AudioSourceId = std::uint64_t;
inline constexpr AudioSourceId kNoAudioSource = 0;

}  // namespace engine
