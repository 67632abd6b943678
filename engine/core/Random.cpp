/*
 * Wraps a Mersenne Twister generator. The static calls draw from the current World's instance, or
 * from a shared fallback when there is none, so they advance one common sequence.
 */
#include "engine/core/Random.h"

#include <chrono>

#include "engine/core/World.h"

namespace engine {

Random::Random(std::uint32_t seed) { Seed(seed); }

// Zero asks for a seed taken from the clock, so such runs do not repeat.
void Random::Seed(std::uint32_t seed) {
  if (seed == 0)
    seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  rng_.seed(seed);
}

// For 3 and 7 the width is 4, the draw is 0 to 3 and the result 3 to 6.
int Random::NextInt(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Width computed in 64 bits: max - min can exceed the int range.
  auto width = static_cast<std::int64_t>(maxExclusive) - min;
  std::uniform_int_distribution<std::int64_t> d(0, width - 1);
  return static_cast<int>(min + d(rng_));
}

// Bounds given in reverse are swapped.
float Random::NextFloat(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits give every representable step of [0, 1] including both ends.
  constexpr std::uint32_t kSteps = 1u << 24;
  float t = static_cast<float>(rng_() % (kSteps + 1)) / static_cast<float>(kSteps);
  return min + (max - min) * t;
}

namespace {
// Seeded with 1, so draws made without a world repeat from run to run.
Random& Fallback() {
  static Random r(1);
  return r;
}
Random& Current() {
  World* e = World::Current();
  return e ? e->random() : Fallback();
}
}  // namespace

int Random::Range(int min, int maxExclusive) { return Current().NextInt(min, maxExclusive); }
float Random::Range(float min, float max) { return Current().NextFloat(min, max); }
float Random::Value() { return Current().NextFloat(0.0f, 1.0f); }
void Random::InitState(std::uint32_t seed) { Current().Seed(seed); }

}  // namespace engine
