/*
 * Carries out the steps that change the game directly instead of through player input. The
 * operators look up what they need in world_, return a failure with expected and found texts when
 * it is missing, and otherwise make the change and hand the result to world_.Settle. CallEachFrame
 * differs: it runs its own frames and returns without Settle. Type names in call and enable steps
 * must be registered component types, as the parser ensures, because the registry's answer is
 * dereferenced without a test.
 */
#include "app/ScenarioAidSteps.h"

#include "app/ScenarioPlayerState.h"
#include "app/ScenarioTargets.h"
#include "engine/core/SceneLoader.h"
#include "engine/store/PlayerPrefs.h"
#include "kit/combat/Damageable.h"
#include "kit/player/MovementController.h"

namespace scenario {

namespace {

// The type held by the variant picks the setter, so a key is stored as the type the script named.
// False means that the store reported a failed write.
bool Store(const std::string& key, const std::variant<int, float, std::string>& value) {
  auto& store = engine::PlayerPrefs::Current();
  if (auto* i = std::get_if<int>(&value)) return store.SetInt(key, *i);
  if (auto* f = std::get_if<float>(&value)) return store.SetFloat(key, *f);
  return store.SetString(key, std::get<std::string>(value));
}

// Gives, for example, "a build list of Menus, Arena"; an empty list reads "a build list of
// nothing".
std::string BuildListText(const std::vector<std::string>& scenes) {
  std::string text;
  for (const auto& s : scenes) text += (text.empty() ? "" : ", ") + s;
  return "a build list of " + (text.empty() ? std::string("nothing") : text);
}

// What a hurt object answers to: its own or a parent's Damageable, else one below it.
kit::Damageable* DamageableOf(engine::GameObject& object) {
  if (auto* d = object.GetComponentInParent<kit::Damageable>()) return d;
  return object.GetComponentInChildren<kit::Damageable>();
}

// Walks from the object up through its parents; the root counts as within itself.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

Outcome AidSteps::operator()(const PrefSetStep& step) {
  if (!Store(step.key, step.value)) return Outcome::Fail("pref " + step.key + " stored", "a failed write");
  return world_.Settle(Outcome::Pass());
}

Outcome AidSteps::operator()(const LoadSceneStep& step) {
  auto& loader = world_.engine().sceneLoader();
  // Checked before loading, so that a misspelt name fails with the list of valid ones and without
  // running a frame.
  if (!loader.IndexOf(step.name))
    return Outcome::Fail("scene " + step.name + " in the build list", BuildListText(loader.BuildList()));
  engine::SceneManager::LoadScene(step.name);
  world_.Run(1);  // a load takes effect at the end of the frame that asked for it
  // A load that did not happen leaves another scene active, and comparing the names is how that
  // shows here.
  const std::string& now = world_.engine().ActiveScene().name();
  if (now != step.name)
    return Outcome::Fail("scene " + step.name + " loaded", "scene " + now + " (the log says why)");
  return world_.Settle(Outcome::Pass());  // the new scene's first frame: its objects have started
}

Outcome AidSteps::CallEachFrame(const CallStep& step) {
  const OperationRef& op = step.operation;
  std::string why;
  engine::GameObject* object = ResolveTarget(step.target, world_, why);
  if (!object) return Outcome::Fail("something to call " + op.Text() + " on at " + step.target.Text(), why);
  // Held as a handle because a call, or the frame after it, may destroy the component; the loop
  // then ends early and the step still passes.
  engine::Ref<engine::Component> component(
      object->GetComponent(*engine::TypeRegistry::Global().Find(op.type)));
  if (!component) return Outcome::Fail("a " + op.type + " on " + object->Path(), "none");
  for (long long frame = world_.FramesFor(step.seconds); frame > 0 && component; --frame) {
    component->Call(op.method, op.arg);
    world_.Run(1);
  }
  return Outcome::Pass();
}

// Calls the operation once on the first component found on an active object, or on all of them
// with everyComponent. An Object argument is looked up now, since the parsed step holds only its
// path.
Outcome AidSteps::operator()(const CallStep& step) {
  if (step.onTarget) return CallEachFrame(step);
  const OperationRef& op = step.operation;
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(op.type);
  engine::MethodArg arg = op.arg;
  if (op.argKind == engine::ArgKind::Object) {
    engine::GameObject* object = world_.Find(op.objectPath);
    if (!object) return Outcome::Fail("an object " + op.objectPath + " to pass", "none");
    arg = object;
  }
  std::vector<engine::Component*> targets = world_.OnActiveObjects(*type);
  if (targets.empty()) return Outcome::Fail("an active " + op.type, "none");
  if (!step.everyComponent) targets.resize(1);
  // Each by handle: an earlier call may destroy a later target.
  std::vector<engine::Ref<engine::Component>> refs(targets.begin(), targets.end());
  for (auto& ref : refs)
    if (engine::Component* c = ref.Get()) c->Call(op.method, arg);
  return world_.Settle(Outcome::Pass());
}

Outcome AidSteps::operator()(const EnableStep& step) {
  const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(step.type);
  engine::GameObject* root = nullptr;
  std::string why;
  // A target limits the step to its subtree; without one, root stays null and the filter in the
  // loop lets every component through.
  if (step.onTarget && !(root = ResolveTarget(step.target, world_, why)))
    return Outcome::Fail("something to enable " + step.type + " on at " + step.target.Text(), why);
  int enabled = 0;
  for (engine::Component* c : world_.OnActiveObjects(*type)) {
    if (root && !IsWithin(*c->gameObject(), *root)) continue;
    c->SetEnabled(true);
    // Components that were already enabled count too, so the step fails only when no match was
    // found.
    ++enabled;
  }
  if (enabled == 0) return Outcome::Fail("an active object with " + step.type, "none");
  return world_.Settle(Outcome::Pass());
}

Outcome AidSteps::operator()(const DamageStep& step) {
  std::string why;
  engine::GameObject* object = ResolveTarget(step.target, world_, why);
  if (!object) return Outcome::Fail("something to damage at " + step.target.Text(), why);
  kit::Damageable* damageable = DamageableOf(*object);
  if (!damageable)
    return Outcome::Fail(step.target.Text() + " able to take damage", object->Path() + " is not");
  kit::DamageInfo info;
  info.amount = step.amount;
  info.fromPlayer = true;
  // Starting from the target's own point leaves the direction at zero when there is no player.
  // With the player's point at (0,0,0) and the target's at (3,0,0), the direction becomes (3,0,0),
  // from attacker to target.
  info.attackerPosition = TargetPoint(*object);
  if (engine::GameObject* player = world_.Player()) {
    info.attacker.Reset(player);
    info.attackerPosition = TargetPoint(*player);
  }
  info.direction = TargetPoint(*object) - info.attackerPosition;
  damageable->ApplyDamage(info);
  return world_.Settle(Outcome::Pass());
}

Outcome AidSteps::operator()(const TeleportStep& step) {
  engine::GameObject* player = world_.Player();
  if (!player) return Outcome::Fail("an active player (tagged Player)", "none");
  std::string why;
  engine::GameObject* target = ResolveTarget(step.target, world_, why);
  if (!target) return Outcome::Fail("a place to teleport to at " + step.target.Text(), why);
  // Through the body when there is one, so that it stops dead where it lands.
  kit::PlayerController* controller = ThePlayer(world_);
  if (kit::MovementController* body = controller ? controller->movement() : nullptr)
    body->Teleport(TargetPoint(*target));
  else
    player->transform().SetPosition(TargetPoint(*target));
  return world_.Settle(Outcome::Pass());
}

Outcome AidSteps::operator()(const InvulnerableStep& step) {
  kit::PlayerController* controller = ThePlayer(world_);
  if (!controller) return Outcome::Fail("an active player (tagged Player)", "none");
  controller->invulnerable = step.on;
  return world_.Settle(Outcome::Pass());
}

// Settle is handed Restart's own outcome instead of a fixed pass, so a failed restart is not
// overwritten here.
Outcome AidSteps::operator()(const RestartStep&) { return world_.Settle(world_.Restart()); }

}  // namespace scenario
