// Decides which broadphase pairs the simulation step looks at, from the
// StepClass each proxy carries in its filter mask: a pair needs a dynamic
// body on at least one side and no trigger on either (triggers are tested
// separately after the step). Layers stay free for queries in the group.
#pragma once

#include "engine/physics/BulletTags.h"

namespace engine {

class StepPairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

}  // namespace engine
