#include "app/ScenarioTargets.h"

namespace scenario {

namespace {
engine::GameObject* NearestLivingEnemy(const ScenarioWorld&, std::string& why) {
  why = "no living enemy";
  return nullptr;
}
}  // namespace

engine::GameObject* ResolveTarget(const TargetSpec& target, const ScenarioWorld& world, std::string& why) {
  engine::GameObject* found = nullptr;
  switch (target.kind) {
    case TargetSpec::Kind::Enemy:
      return NearestLivingEnemy(world, why);
    case TargetSpec::Kind::Tag:
      found = engine::GameObject::FindWithTag(target.value);
      break;
    case TargetSpec::Kind::Name:
      found = engine::GameObject::Find(target.value);
      break;
    case TargetSpec::Kind::Path:
      found = world.Find(target.value);
      if (found && !found->activeInHierarchy()) {
        why = target.value + " inactive";
        return nullptr;
      }
      break;
  }
  if (!found) why = "no active object for " + target.Text();
  return found;
}

engine::Vec3 TargetPoint(const engine::GameObject& object) { return object.transform().position(); }

}  // namespace scenario
