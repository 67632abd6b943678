// The level the benchmarks share: boxes and query rays scattered over a
// square by a fixed sequence, so every run builds the same scene.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace bench {

// A fixed linear congruential sequence.
class Sequence {
 public:
  float Next(float lo, float hi) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
  }

 private:
  std::uint64_t state = 12345;
};

struct Placement {
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Vec3 size;
};

struct Query {
  engine::Vec3 origin;
  engine::Vec3 direction;
};

// A box 1 to 6 m wide and 1 to 5 m tall standing on the ground, turned about
// the vertical, within `halfArea` of the origin.
inline Placement RandomBox(Sequence& random, float halfArea) {
  engine::Vec3 size{random.Next(1, 6), random.Next(1, 5), random.Next(1, 6)};
  engine::Vec3 position{random.Next(-halfArea, halfArea), size.y / 2, random.Next(-halfArea, halfArea)};
  return {position, engine::Quat::AngleAxis(random.Next(0, 360), engine::Vec3::Up()), size};
}

// A roughly level ray from eye height.
inline Query RandomQuery(Sequence& random, float halfArea) {
  engine::Vec3 origin{random.Next(-halfArea, halfArea), random.Next(0.5f, 2.5f),
                      random.Next(-halfArea, halfArea)};
  engine::Vec3 direction{random.Next(-1, 1), random.Next(-0.1f, 0.1f), random.Next(-1, 1)};
  return {origin, direction.Normalized()};
}

}  // namespace bench
