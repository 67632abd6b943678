// How loud a source is in each ear. A 2D source (spatial blend 0) keeps its
// own pan and volume; a 3D one is placed by the listener: it falls off as
// minDistance / distance past its minDistance (held from maxDistance on), and
// it pans to the side it stands on. The blend mixes the two. Without a
// listener every source is heard as 2D.
#pragma once

#include <optional>

#include "engine/audio/AudioSourceSettings.h"
#include "engine/audio/ListenerPose.h"
#include "engine/audio/StereoGain.h"

namespace engine {

class SpatialGain {
 public:
  static StereoGain For(const AudioSourceSettings& source, const std::optional<ListenerPose>& listener,
                        float volume);
  // The distance factor alone, in (0, 1].
  static float Attenuation(float distance, float minDistance, float maxDistance);
};

}  // namespace engine
