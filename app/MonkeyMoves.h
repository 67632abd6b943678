// What the monkey does next: a random but legal player action, written as the
// scenario script lines that do it, so that what it plays can be written out
// and played again. It taps an active, interactable button or toggle, drags a
// slider, types into a field (odd texts among them), and where there is a
// player moves, looks, fires, reloads, jumps, crouches and pauses; now and then
// it waits, and rarely it quits and restarts the game.
#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/ScenarioWorld.h"

namespace scenario {

class MonkeyMoves {
 public:
  explicit MonkeyMoves(std::uint32_t seed) : rng_(seed) {}

  // The lines of the next action on the game `world` shows.
  std::vector<std::string> Next(const ScenarioWorld& world);

 private:
  static constexpr double kNoveltyWeight = 8;  // a widget not used yet, against 1 for one used

  struct Choice {
    std::string widget;  // its label or path
    std::string line;    // the step that uses it
  };

  std::vector<Choice> Choices(const ScenarioWorld& world);
  std::vector<std::string> UiMove(const ScenarioWorld& world);
  std::vector<std::string> PlayMove();
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }
  bool Chance(double p) { return Uniform(0, 1) < p; }

  std::mt19937 rng_;
  std::set<std::string> used_;  // widgets used since the run began
};

}  // namespace scenario
