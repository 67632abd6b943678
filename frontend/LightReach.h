// Which of a frame's lights reach a surface. A software renderer pays for
// every light of a draw on every pixel it shades, so each draw is given only
// the lights that can touch its bounds: a point light within its range, a
// spot light within its range and cone, a directional light always. The
// surface shader fades a light to nothing at its range and outside its cone,
// so leaving a light out of a draw it cannot reach changes no pixel.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/LightType.h"
#include "frontend/SceneShaders.h"

namespace frontend {

// A shape's bounds in the world: its centre and its three axes, each as long
// as half the shape along it.
struct OrientedBounds {
  engine::Vec3 center;
  std::array<engine::Vec3, 3> halfAxes;
};

class LightReach {
 public:
  using Mask = std::uint32_t;  // bit i: the frame's light i
  static_assert(kMaxLights <= 32, "a mask holds a bit a light");

  struct FrameLight {
    engine::LightType kind = engine::LightType::Point;
    engine::Vec3 position, direction;  // direction: unit, spot and directional lights
    float range = 0;                   // metres
    float halfAngle = 0;               // radians, spot lights
  };

  void Clear() { count_ = 0; }
  // Ignored past kMaxLights: the renderer draws no more.
  void Add(const FrameLight& light);
  int count() const { return count_; }
  Mask All() const { return count_ == 0 ? 0 : (Mask{1} << count_) - 1; }
  Mask Reaching(const OrientedBounds& bounds) const;

 private:
  std::array<FrameLight, kMaxLights> lights_{};
  int count_ = 0;
};

}  // namespace frontend
