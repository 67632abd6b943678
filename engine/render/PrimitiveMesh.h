// The built-in shapes a MeshRenderer draws, centred on its object, before
// scale: a 1 m cube, a sphere 1 m across, a capsule and a cylinder 1 m across
// and 2 m tall along Y, and a 10 x 10 m plane facing up. In content: "Box",
// "Sphere", "Capsule", "Cylinder", "Plane", or 0..4.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/core/NamedEnumCodec.h"

namespace engine {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };

inline constexpr std::array<std::string_view, 5> kPrimitiveMeshNames = {"Box", "Sphere", "Capsule",
                                                                        "Cylinder", "Plane"};

template <>
struct FieldCodec<PrimitiveMesh> {
  static void Read(PrimitiveMesh& out, const nlohmann::json& v, LoadContext& ctx) {
    ReadNamedEnum(out, v, ctx, kPrimitiveMeshNames);
  }
};

}  // namespace engine
