#include "kit/npc/NpcShot.h"

#include "engine/physics/RaycastHit.h"

namespace kit {

engine::Vec3 NpcShot::End() const { return hit ? hit->point : muzzle + direction * range; }

}  // namespace kit
