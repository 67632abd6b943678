// The engine's random numbers, seedable so that tests and recorded runs repeat.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint32_t seed = 0);
  void Seed(std::uint32_t seed);

  // [min, maxExclusive); returns min when the range is empty.
  int NextInt(int min, int maxExclusive);
  // [min, max] inclusive.
  float NextFloat(float min, float max);

  // Facade over the current engine's generator.
  static int Range(int min, int maxExclusive);
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static void InitState(std::uint32_t seed);

 private:
  std::mt19937 rng_;
};

}  // namespace engine
