// Finds what a play step or testing aid names: the nearest living enemy, an
// object by tag, by name or by path.
#pragma once

#include <string>
#include <vector>

#include "app/ScenarioStep.h"
#include "app/ScenarioWorld.h"

namespace scenario {

// Every enemy that is alive and active, switched on or not.
std::vector<engine::GameObject*> LivingEnemies(const ScenarioWorld& world);
// The active object `target` names now; null with `why` filled in when there is none.
engine::GameObject* ResolveTarget(const TargetSpec& target, const ScenarioWorld& world, std::string& why);

// Where a target stands: its world position.
engine::Vec3 TargetPoint(const engine::GameObject& object);
// Where a shot at it aims: the centre of its (or its first child's) collider, else its position.
engine::Vec3 AimPoint(engine::GameObject& object);

}  // namespace scenario
