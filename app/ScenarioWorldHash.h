// A fingerprint of the world's state: every active object's name and world
// pose, in the order the scenes hold them. Two runs of one seeded script give
// the same fingerprint on every run and every build, or the game is not
// deterministic and its recorded sessions cannot be replayed.
#pragma once

#include <string>

namespace scenario {

class ScenarioWorld;

// Sixteen lower-case hexadecimal digits.
std::string WorldHash(const ScenarioWorld& world);

}  // namespace scenario
