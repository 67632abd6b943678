// A designer-set set of layers for physics queries. In content files either
// the list of layer numbers, [0, 1, 11, 13], or the mask as a number (bit n
// selects layer n). It converts to and from the plain mask queries take.
#pragma once

#include <cstdint>

#include "engine/core/FieldCodec.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct LayerMask {
  std::uint32_t bits = kAllLayers;

  constexpr LayerMask() = default;
  constexpr LayerMask(std::uint32_t mask) : bits(mask) {}
  constexpr operator std::uint32_t() const { return bits; }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

template <>
struct FieldCodec<LayerMask> {
  static void Read(LayerMask& out, const nlohmann::json& v, LoadContext& ctx) {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= UINT32_MAX) {
      out.bits = static_cast<std::uint32_t>(v.get<std::uint64_t>());
      return;
    }
    if (!v.is_array()) {
      ctx.Error("expected a list of layers (0 to 31) or a mask number");
      return;
    }
    std::uint32_t bits = 0;
    for (const auto& layer : v) {
      if (!layer.is_number_integer() || layer.get<std::int64_t>() < 0 || layer.get<std::int64_t>() > 31) {
        ctx.Error("layers run from 0 to 31");
        return;
      }
      bits |= 1u << layer.get<int>();
    }
    out.bits = bits;
  }
};

}  // namespace engine
