// What kind of light a Light is. In content: "Spot", "Point", or 0..1.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/render/NamedEnumCodec.h"

namespace engine {

enum class LightType { Spot, Point };

inline constexpr std::array<std::string_view, 2> kLightTypeNames = {"Spot", "Point"};

template <>
struct FieldCodec<LightType> {
  static void Read(LightType& out, const nlohmann::json& v, LoadContext& ctx) {
    ReadNamedEnum(out, v, ctx, kLightTypeNames);
  }
};

}  // namespace engine
