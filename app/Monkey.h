// Random play: the monkey plays the real game with random but legal input
// (MonkeyMoves) through the scenario runner, for a number of seconds of game
// time, on a fresh profile. It fails on a step the game refuses, on an error
// logged (a scene that fails to load among them), on a game that cannot start
// again, and on a profile whose invariants break after a restart; it then
// writes what it played as a scenario script that plays it again.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/GameSession.h"

namespace scenario {

// Exit codes of a monkey run.
inline constexpr int kMonkeyPassed = 0;
inline constexpr int kMonkeyFound = 1;  // a finding, or the game could not start
inline constexpr int kMonkeyUsage = 2;  // the profile is not fresh

// Plays `seconds` of game time seeded `options.seed` (from the clock when 0),
// on `options.profilePath`, which must not exist yet (empty: one in a new
// temporary folder). Progress and figures go to `out`; on a finding the
// script is written beside the profile and its path printed.
int RunMonkey(GameOptions options, double seconds, std::ostream& out);

}  // namespace scenario
