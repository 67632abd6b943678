// What kind of light a Light is. In content: "Spot", "Point", "Directional", or 0..2.
// A directional light (the sun) lights everything from its forward axis; its
// position and range do not matter.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/NamedEnumCodec.h"

namespace engine {

enum class LightType { Spot, Point, Directional };

inline constexpr std::array<std::string_view, 3> kLightTypeNames = {"Spot", "Point", "Directional"};

template <>
struct FieldCodec<LightType> {
  static void Read(LightType& out, const nlohmann::json& v, LoadContext& ctx) {
    ReadNamedEnum(out, v, ctx, kLightTypeNames);
  }
};

}  // namespace engine
