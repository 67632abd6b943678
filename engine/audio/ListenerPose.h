// Where the ears are: the listener's world position and its right-hand
// direction (unit length), which places a 3D source in the stereo field.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ListenerPose {
  Vec3 position;
  Vec3 right = Vec3::Right();
};

}  // namespace engine
