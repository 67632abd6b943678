/*
 * Answers questions about the player and about objects with hit points, keeping nothing between
 * calls. ThePlayer finds the controller afresh, and the view and flag functions work on the
 * controller they are handed. The flag functions share one table of names and readers, so a name
 * that passes the check is one that can be read.
 */
#include "app/ScenarioPlayerState.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/camera/CameraController.h"
#include "kit/npc/NpcHealth.h"
#include "kit/player/MovementController.h"

namespace scenario {

namespace {
using P = kit::PlayerController;
using M = kit::MovementController;

// A player without a movement controller reads as false for such a flag, not as an error.
bool MovementFlag(P& player, bool M::*flag) {
  M* movement = player.movement();
  return movement && movement->*flag;
}

struct Flag {
  const char* name;
  bool (*read)(P&);
};

// Keep the count equal to the rows: a spare entry would have a null name, which the string
// comparisons below cannot take.
constexpr std::array<Flag, 8> kFlags = {{
    {"moving", [](P& p) { return MovementFlag(p, &M::moving); }},
    {"sprinting", [](P& p) { return MovementFlag(p, &M::sprint); }},
    {"crouched", [](P& p) { return MovementFlag(p, &M::crouched); }},
    {"prone", [](P& p) { return MovementFlag(p, &M::prone); }},
    {"grounded", [](P& p) { return MovementFlag(p, &M::grounded); }},
    {"jumping", [](P& p) { return MovementFlag(p, &M::jumping); }},
    {"zoomed", [](P& p) { return p.zoomed; }},
    {"dead", [](P& p) { return p.dead(); }},
}};

// Its own, a parent's or else a child's component of type T.
template <typename T>
T* Near(engine::GameObject& object) {
  if (T* t = object.GetComponentInParent<T>()) return t;
  return object.GetComponentInChildren<T>(true);
}
}  // namespace

kit::PlayerController* ThePlayer(const ScenarioWorld& world) {
  engine::GameObject* player = world.Player();
  return player ? Near<kit::PlayerController>(*player) : nullptr;
}

engine::Vec3 EyeOf(kit::PlayerController& player) {
  if (kit::CameraController* camera = player.cameraController()) return camera->transform().position();
  return player.transform().position() +
         engine::Vec3(0, player.movement() ? player.movement()->camMidHeight : 1.6f, 0);
}

float DegreesOff(kit::PlayerController& player, engine::Vec3 point) {
  kit::CameraController* camera = player.cameraController();
  const engine::Vec3 view = (camera ? camera->transform() : player.transform()).forward();
  const engine::Vec3 to = (point - EyeOf(player)).Normalized();
  // Rounding can push the dot product just past 1, where acos gives NaN and every tolerance test
  // fails. Straight ahead is 1, so 0 degrees; square to the side is 0, so 90.
  return std::acos(std::clamp(engine::Vec3::Dot(view, to), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

bool IsPlayerFlag(const std::string& name) {
  for (const Flag& f : kFlags)
    if (name == f.name) return true;
  return false;
}

std::string PlayerFlagNames() {
  std::string names;
  for (const Flag& f : kFlags) names += std::string(names.empty() ? "" : ", ") + f.name;
  return names;
}

bool PlayerFlag(kit::PlayerController& player, const std::string& name) {
  for (const Flag& f : kFlags)
    if (name == f.name) return f.read(player);
  // An unknown name reads like a flag that is down; only IsPlayerFlag tells them apart.
  return false;
}

std::optional<float> HitPoints(engine::GameObject& object) {
  if (auto* health = Near<kit::NpcHealth>(object)) return health->hitPoints;
  if (auto* player = Near<kit::PlayerController>(object)) return player->hitPoints;
  return std::nullopt;
}

}  // namespace scenario
