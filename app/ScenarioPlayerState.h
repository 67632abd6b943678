// What scripts read of the player and of anything with hit points: the
// movement and player flags the weapon and level logic read, and hit points.
#pragma once

#include <optional>
#include <string>

#include "app/ScenarioWorld.h"
#include "engine/core/GameObject.h"
#include "kit/player/PlayerController.h"

namespace scenario {

// The player's controller; null when there is no active player.
kit::PlayerController* ThePlayer(const ScenarioWorld& world);

// Where the player's eye is (the main camera) and how many degrees its view is off `point`.
engine::Vec3 EyeOf(kit::PlayerController& player);
float DegreesOff(kit::PlayerController& player, engine::Vec3 point);

// The player flags a script may check: moving, sprinting, crouched, prone,
// grounded, jumping, zoomed, dead.
bool IsPlayerFlag(const std::string& name);
std::string PlayerFlagNames();
bool PlayerFlag(kit::PlayerController& player, const std::string& name);

// The hit points of an NPC (its NpcHealth) or of the player; none when the object has neither.
std::optional<float> HitPoints(engine::GameObject& object);

}  // namespace scenario
