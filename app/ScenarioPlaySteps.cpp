#include "app/ScenarioPlaySteps.h"

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "app/ScenarioActions.h"
#include "app/ScenarioPlayerState.h"
#include "app/ScenarioTargets.h"
#include "app/WindowHand.h"
#include "app/WindowedRun.h"
#include "engine/core/Platform.h"
#include "engine/physics/Physics.h"
#include "game/play/EnemyManager.h"
#include "game/weapons/WeaponBehavior.h"
#include "kit/camera/LookController.h"
#include "kit/input/InputMapper.h"
#include "kit/input/KeyboardMouseInput.h"
#include "kit/inventory/WeaponInventory.h"
#include "kit/nav/Navigation.h"

namespace scenario {

namespace {

using engine::Vec3;

constexpr float kArrivalDistance = 1.5f;  // m, along the ground
constexpr float kTurnSpeed = 540;         // degrees per second a walking player turns
constexpr float kWalkAngle = 45;          // degrees off the path beyond which the player turns first
constexpr float kCornerReached = 0.3f;    // m
constexpr double kReplanSeconds = 0.5;
constexpr float kAimTolerance = 1;  // degrees
// A turn lands in one frame, but that frame also moves the eye and the view
// (a step still slowing down, recoil settling back), by more in a long frame
// than in a short one. A player corrects the aim over a glance this long, so
// an aim means the same at any frame rate.
constexpr double kAimSettleSeconds = 0.1;

kit::ScriptedInput* InputOf(kit::PlayerController* player) {
  kit::InputMapper* mapper = player ? player->input() : nullptr;
  return mapper ? &mapper->scripted() : nullptr;
}

Outcome NoInput() { return Outcome::Fail("an active player with an input mapper", "none"); }

// The first key the player's bindings give the action or move direction, or empty.
std::string BoundKey(const ScenarioWorld& world, const ScriptAction& action) {
  for (const kit::KeyboardMouseInput* keys : world.All<kit::KeyboardMouseInput>()) {
    if (!keys->isActiveAndEnabled() || !keys->bindings) continue;
    for (const kit::KeyBinding& b : keys->bindings->bindings) {
      const bool fits =
          action.action ? b.action == action.action : b.axis == action.axis && b.value * action.tilt > 0;
      if (fits) return b.key;
    }
  }
  return {};
}

float Wrap180(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  return (degrees < 0 ? degrees + 360.0f : degrees) - 180.0f;
}

float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
float YawOf(Vec3 d) { return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg; }
float PitchOf(Vec3 d) { return std::atan2(d.y, Flat(d)) * engine::Mathf::Rad2Deg; }

std::string Where(Vec3 p) {
  std::ostringstream out;
  out.precision(3);
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

std::string Metres(float m) {
  std::ostringstream out;
  out.precision(3);
  out << m;
  return out.str();
}

// The first corner of the path not yet reached (the goal once the path is used up).
Vec3 NextCorner(std::vector<Vec3>& corners, Vec3 feet, Vec3 goal) {
  while (!corners.empty() && Flat(corners.front() - feet) <= kCornerReached) corners.erase(corners.begin());
  return corners.empty() ? goal : corners.front();
}

// One frame of a player walking along `direction`: turning as fast as a player
// turns, and walking forward once roughly facing the way.
void WalkToward(kit::ScriptedInput& input, const kit::LookController& look, Vec3 direction, float dt) {
  const float turn = Wrap180(YawOf(direction) - look.yaw);
  const float maxTurn = kTurnSpeed * dt;
  input.Look(std::clamp(turn, -maxTurn, maxTurn), 0);
  input.SetAxis(kit::InputAxis::Vertical, std::fabs(turn) < kWalkAngle ? 1.0f : 0.0f);
}

// Whether `part` is the enemy or one of its own pieces (a hit zone, a limb).
// Comparing roots would not do: a level's cover and its enemies share the
// level's root, and a wall in front of a soldier would count as the soldier.
bool IsPartOf(const engine::GameObject* part, const engine::GameObject* enemy) {
  for (; part; part = part->parent())
    if (part == enemy) return true;
  return false;
}

// The nearest living enemy the eye sees unblocked, or null.
engine::GameObject* NearestInSight(const ScenarioWorld& world, kit::PlayerController& player) {
  constexpr std::uint32_t kSightMask = ~((1u << 2) | (1u << 11));  // not the player's own layers
  const Vec3 eye = EyeOf(player);
  engine::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::GameObject* enemy : LivingEnemies(world)) {
    const Vec3 to = AimPoint(*enemy) - eye;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, to, hit, to.Magnitude() + 1, kSightMask) || !hit.gameObject() ||
        !IsPartOf(hit.gameObject(), enemy) || to.SqrMagnitude() >= best)
      continue;
    best = to.SqrMagnitude();
    nearest = enemy;
  }
  return nearest;
}

// How a player pulls the trigger on what they hold: held down for automatic
// fire, tapped for a semi-automatic weapon, not at all when automatic fire
// does the shooting.
const WeaponBehavior* HeldWeapon(kit::PlayerController& player) {
  kit::WeaponInventory* inventory = player.inventory();
  engine::GameObject* held = inventory ? inventory->SlotObject(inventory->currentWeapon) : nullptr;
  return held ? held->GetComponent<WeaponBehavior>() : nullptr;
}

bool TriggerDown(kit::PlayerController& player, long long frame) {
  const WeaponBehavior* weapon = HeldWeapon(player);
  if (weapon && weapon->autoFireMode) return false;
  return !(weapon && weapon->semiAuto) || frame % 2 == 0;
}

// What a fight that ran out of time leaves: the enemies still up, where the
// player stands, and a gun shot dry (a level with more enemies than rounds).
std::string FightLeft(kit::PlayerController& player, size_t living) {
  std::ostringstream got;
  got << living << (living == 1 ? " enemy" : " enemies") << " left, the player at "
      << Where(player.transform().position());
  const WeaponBehavior* weapon = HeldWeapon(player);
  if (weapon && weapon->bulletsLeft <= 0 && weapon->ammo <= 0) got << " with no rounds left";
  return got.str();
}

// Whether the scene's survival game has had the kills that end it: enemies
// are topped up for ever there, so a fight cannot wait for none to be left.
bool SurvivalKillsReached() {
  const EnemyManager* books = EnemyManager::instance();
  return books && books->gameMode == EnemyManager::Mode::Survival && books->killsToEndSurvival > 0 &&
         books->enemyKillCounter() >= books->killsToEndSurvival;
}

}  // namespace

Outcome PlaySteps::operator()(const PressStep& step) { return PutInput(step.action, true); }

Outcome PlaySteps::operator()(const ReleaseStep& step) { return PutInput(step.action, false); }

Outcome PlaySteps::PutInput(const std::string& name, bool down) {
  kit::ScriptedInput* input = InputOf(ThePlayer(world_));
  if (!input) return NoInput();
  const ScriptAction action = *ScriptAction::Named(name);
  if (!WindowHand::Present()) {
    down ? action.Down(*input) : action.Up(*input);
    return world_.Settle(Outcome::Pass());
  }
  // In the window a key goes down as a player's does: the key the bindings give the input.
  const std::string key = BoundKey(world_, action);
  if (key.empty()) return Outcome::Fail("a key bound to " + name, "none in the bindings");
  const std::string problem = WindowHand::Key(key, down, [this] { world_.Run(1); });
  return problem.empty() ? Outcome::Pass() : Outcome::Fail("the key " + key, problem);
}

// In a window the key goes through the window's own input; headless, as the
// front end hands it on: to a wait for a key to bind, else to the keyboard's bindings.
Outcome PlaySteps::operator()(const KeyStep& step) {
  if (WindowedRun::PushKey(step.key, step.down)) return world_.Settle(Outcome::Pass());
  if (!step.down || !engine::Platform::OfferKey(step.key))
    if (auto* keyboard = engine::GameObject::FindObjectOfType<kit::KeyboardMouseInput>())
      keyboard->SetKey(step.key, step.down);
  return world_.Settle(Outcome::Pass());
}

Outcome PlaySteps::operator()(const HoldStep& step) {
  kit::ScriptedInput* input = InputOf(ThePlayer(world_));
  if (!input) return NoInput();
  const ScriptAction action = *ScriptAction::Named(step.action);
  action.Down(*input);
  world_.Run(world_.FramesFor(step.seconds));
  // The frames may have replaced the player (a scene load): let go of whichever is there now.
  if (kit::ScriptedInput* now = InputOf(ThePlayer(world_))) action.Up(*now);
  return Outcome::Pass();
}

Outcome PlaySteps::operator()(const LookStep& step) {
  kit::ScriptedInput* input = InputOf(ThePlayer(world_));
  if (!input) return NoInput();
  input->Look(step.yaw, step.pitch);
  return world_.Settle(Outcome::Pass());
}

Outcome PlaySteps::operator()(const AimAtStep& step) {
  kit::PlayerController* player = ThePlayer(world_);
  kit::ScriptedInput* input = InputOf(player);
  if (!input || !player->look()) return NoInput();
  std::string why;
  float off = 0;
  const long long frames = std::max(1LL, world_.FramesFor(kAimSettleSeconds));
  for (long long frame = 0;; ++frame) {
    engine::GameObject* target = ResolveTarget(step.target, world_, why);
    if (!target) return Outcome::Fail("something to aim at at " + step.target.Text(), why);
    if (frame > 0) {
      off = DegreesOff(*player, AimPoint(*target));
      if (off <= kAimTolerance) return Outcome::Pass();
      if (frame >= frames) break;
    }
    const Vec3 to = AimPoint(*target) - EyeOf(*player);
    input->Look(Wrap180(YawOf(to) - player->look()->yaw), PitchOf(to) - player->look()->pitch);
    world_.Run(1);
    if (!(player = ThePlayer(world_)) || !(input = InputOf(player)) || !player->look()) return NoInput();
  }
  std::ostringstream got;
  got << "the view " << off << " degrees off";
  return Outcome::Fail("the view on " + step.target.Text(), got.str());
}

Outcome PlaySteps::operator()(const WalkToStep& step) {
  std::ostringstream expected;
  expected << "the player within " << kArrivalDistance << " of " << step.target.Text() << " within "
           << step.within << " s";
  const long long limit = world_.FramesFor(step.within);
  const long long replan = world_.FramesFor(kReplanSeconds);
  std::vector<Vec3> corners;
  std::string why;
  std::optional<Vec3> lastGoal;
  for (long long frame = 0;; ++frame) {
    kit::PlayerController* player = ThePlayer(world_);
    kit::ScriptedInput* input = InputOf(player);
    if (!input || !player->look()) return NoInput();
    const Vec3 feet = player->transform().position();
    engine::GameObject* target = ResolveTarget(step.target, world_, why);
    // What the walk was for may go as it is reached (a key picked up, a
    // hostage freed), within the last frame's stride: a long frame's stride
    // reaches it before the walk can stop short of it.
    if (!target && lastGoal && Flat(*lastGoal - feet) <= kArrivalDistance) {
      input->SetAxis(kit::InputAxis::Vertical, 0);
      return Outcome::Pass();
    }
    if (!target) return Outcome::Fail(expected.str(), why);
    const Vec3 goal = TargetPoint(*target);
    lastGoal = goal;
    Outcome o = Outcome::Pass();
    if (Flat(goal - feet) > kArrivalDistance) {
      if (frame >= limit)
        o = Outcome::Fail(expected.str(),
                          "the player " + Metres(Flat(goal - feet)) + " away at " + Where(feet));
      else if (frame % replan == 0 && !kit::Navigation::FindPath(feet, goal, corners) && corners.empty())
        o = Outcome::Fail(expected.str(), "no navigation path from " + Where(feet));
      else {
        WalkToward(*input, *player->look(), NextCorner(corners, feet, goal) - feet, world_.dt());
        world_.Run(1);
        continue;
      }
    }
    input->SetAxis(kit::InputAxis::Vertical, 0);
    return o;
  }
}

}  // namespace scenario

namespace scenario {

Outcome PlaySteps::operator()(const FightStep& step) {
  const long long limit = world_.FramesFor(step.within);
  const long long replan = world_.FramesFor(kReplanSeconds);
  std::vector<Vec3> corners;
  for (long long frame = 0;; ++frame) {
    kit::PlayerController* player = ThePlayer(world_);
    kit::ScriptedInput* input = InputOf(player);
    if (!input || !player->look()) return NoInput();
    const std::vector<engine::GameObject*> living = LivingEnemies(world_);
    const bool won = living.empty() || SurvivalKillsReached();
    // A dead player fights no more: waiting for the limit would only hide why.
    if (won || frame >= limit || player->dead()) {
      input->Release(kit::InputAction::Fire);
      input->SetAxis(kit::InputAxis::Vertical, 0);
      if (won) return Outcome::Pass();
      std::ostringstream expected;
      expected << "no enemy alive within " << step.within << " s";
      return Outcome::Fail(expected.str(),
                           (player->dead() ? "the player dead, " : "") + FightLeft(*player, living.size()));
    }
    if (engine::GameObject* target = NearestInSight(world_, *player)) {
      const Vec3 to = AimPoint(*target) - EyeOf(*player);
      input->Look(Wrap180(YawOf(to) - player->look()->yaw), PitchOf(to) - player->look()->pitch);
      input->SetAxis(kit::InputAxis::Vertical, 0);
      if (TriggerDown(*player, frame))
        input->Hold(kit::InputAction::Fire);
      else
        input->Release(kit::InputAction::Fire);
      corners.clear();
    } else {
      input->Release(kit::InputAction::Fire);
      const Vec3 feet = player->transform().position();
      std::string why;
      engine::GameObject* nearest = ResolveTarget(TargetSpec{TargetSpec::Kind::Enemy, {}}, world_, why);
      const Vec3 goal = TargetPoint(nearest ? *nearest : *living.front());
      if (frame % replan == 0) kit::Navigation::FindPath(feet, goal, corners);
      WalkToward(*input, *player->look(), NextCorner(corners, feet, goal) - feet, world_.dt());
    }
    world_.Run(1);
  }
}

}  // namespace scenario
