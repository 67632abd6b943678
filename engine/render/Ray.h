// A half-line in world space, as cameras hand them to physics queries.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

}  // namespace engine
