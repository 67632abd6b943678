// A point or size on the screen, in pixels or as a fraction of a rectangle.
// In content: [x, y].
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/LoadContext.h"

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr bool operator==(const Vec2&) const = default;
};

template <>
struct FieldCodec<Vec2> {
  static void Read(Vec2& out, const nlohmann::json& v, LoadContext& ctx) {
    float f[2];
    size_t n = 0;
    if (ReadFloats(v, f, 2, 2, n))
      out = {f[0], f[1]};
    else
      ctx.Error("expected [x, y]");
  }
};

}  // namespace engine
